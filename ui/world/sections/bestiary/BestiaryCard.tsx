import { Bug, Leaf, MapPin, Skull } from 'lucide-react';
import type { SectionCardProps } from '../../pattern';
import { EntryCard } from '../../pattern';
import type { BestiaryEntry } from '../../../data/types';
import { CardBody, CardFact } from '../../pattern/CardBody';
import { CardPicture } from '../../pattern/CardPicture';
import { bestiaryCardFacts, type DangerTone } from './bestiary';

const TONES: Record<DangerTone, { text: string; fill: string }> = {
  red: { text: 'text-red-400', fill: 'bg-red-500' },
  yellow: { text: 'text-yellow-400', fill: 'bg-yellow-400' },
  emerald: { text: 'text-emerald-400', fill: 'bg-emerald-500' },
};

/** Ten segments, the first `level` filled in the danger colour, each shown 50 ms after the one before. */
function DangerBar({ level, tone }: { level: number; tone: DangerTone }) {
  return (
    <div className="flex gap-1" data-testid="danger-bar" data-level={level} data-tone={tone}>
      {Array.from({ length: 10 }, (_, k) => (
        <span
          key={k}
          style={{ animationDelay: `${k * 50}ms` }}
          className={`danger-segment h-1.5 flex-1 rounded-full ${k < level ? TONES[tone].fill : 'bg-white/10'}`}
        />
      ))}
    </div>
  );
}

export function BestiaryCard({ record: entry, onEdit, onDelete, index }: SectionCardProps<BestiaryEntry>) {
  const facts = bestiaryCardFacts(entry);
  const { danger } = facts;
  return (
    <EntryCard label={entry.name} index={index} onOpen={() => onEdit(entry)} onDelete={() => onDelete(entry.id)}>
      <CardPicture
        image={entry.image}
        icon={facts.plant ? Leaf : Bug}
        className="aspect-square"
        type={entry.species_type}
        corner={
          danger.deadly && (
            <span
              data-testid="deadly-badge"
              className="beat flex size-8 items-center justify-center rounded-full bg-red-600 text-white shadow-lg shadow-red-500/40"
            >
              <Skull size={16} />
            </span>
          )
        }
      />
      <CardBody
        name={entry.name}
        icon={MapPin}
        hue="text-emerald-300"
        line={facts.habitat}
        description={facts.description}
      >
        <p className="flex items-center justify-between text-text-primary/50">
          <span className="font-black tracking-widest uppercase">Leticidad / Riesgo</span>
          <span data-testid="danger-word" className={`font-bold ${TONES[danger.tone].text}`}>
            {danger.word}
          </span>
        </p>
        <DangerBar level={danger.level} tone={danger.tone} />
        <CardFact label="Longevidad" className="pr-10">
          <span className="text-text-primary/80">{facts.lifespan}</span>
        </CardFact>
      </CardBody>
    </EntryCard>
  );
}
