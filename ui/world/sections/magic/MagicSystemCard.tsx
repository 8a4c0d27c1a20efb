import { Sparkles, Zap } from 'lucide-react';
import type { SectionCardProps } from '../../pattern';
import { EntryCard } from '../../pattern';
import type { MagicSystem } from '../../../data/types';
import { CardBody, CardFact } from '../../pattern/CardBody';
import { CardBadge, CardPicture } from '../../pattern/CardPicture';
import { magicCardFacts, type Tone } from './magic';

const TONES: Record<Tone, string> = {
  amber: 'border-amber-500/40 bg-amber-500/20 text-amber-300',
  purple: 'border-purple-500/40 bg-purple-500/20 text-purple-300',
  pink: 'border-pink-500/40 bg-pink-500/20 text-pink-300',
};

const BADGE = 'border-pink-500/30 bg-pink-500/10 text-pink-300';

export function MagicSystemCard({ record: system, onEdit, onDelete, index }: SectionCardProps<MagicSystem>) {
  const facts = magicCardFacts(system);
  return (
    <EntryCard label={system.name} index={index} onOpen={() => onEdit(system)} onDelete={() => onDelete(system.id)}>
      <CardPicture
        image={system.image}
        icon={Zap}
        className="aspect-[16/10]"
        type={system.type}
        corner={
          <span
            data-testid="rarity-chip"
            data-tone={facts.tone}
            className={`rounded-lg border px-2.5 py-1 text-[10px] font-black tracking-widest uppercase ${TONES[facts.tone]}`}
          >
            {facts.rarity}
          </span>
        }
      />
      <CardBody
        name={system.name}
        icon={Sparkles}
        hue="text-pink-300"
        line={facts.source}
        description={facts.description}
      >
        <CardFact label="Coste">
          <span className="text-text-primary/80 italic">{facts.cost}</span>
        </CardFact>
        <CardFact label="Hechizos">
          <span className="font-bold text-white">{facts.spells}</span>
        </CardFact>
        <div className="flex flex-wrap gap-2 pr-10">
          {facts.hasLimitations && <CardBadge hue={BADGE}>Tiene Limitaciones</CardBadge>}
          {facts.hasLaws && <CardBadge hue={BADGE}>Tiene Leyes</CardBadge>}
        </div>
      </CardBody>
    </EntryCard>
  );
}
