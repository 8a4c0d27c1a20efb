import { Sparkles, Zap } from 'lucide-react';
import type { SectionCardProps } from '../../core';
import { EntryCard } from '../../core';
import type { MagicSystem } from '../../../data/types';
import { CardBadge, CardPicture } from '../shared/CardPicture';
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
      <div className="flex flex-1 flex-col gap-3 p-6">
        <h3 className="font-display text-xl font-bold text-white">{system.name}</h3>
        <p className="flex items-center gap-2 text-xs font-bold text-pink-300">
          <Sparkles size={14} /> {facts.source}
        </p>
        <p className="line-clamp-2 text-sm text-text-primary/60">{facts.description}</p>
        <div className="mt-auto flex flex-col gap-2 border-t border-glass-border pt-3 text-xs">
          <p className="text-text-primary/50">
            <span className="font-black tracking-widest uppercase">Coste</span>{' '}
            <span className="text-text-primary/80 italic">{facts.cost}</span>
          </p>
          <p className="text-text-primary/50">
            <span className="font-black tracking-widest uppercase">Hechizos</span>{' '}
            <span className="font-bold text-white">{facts.spells}</span>
          </p>
          <div className="flex flex-wrap gap-2 pr-10">
            {facts.hasLimitations && <CardBadge hue={BADGE}>Tiene Limitaciones</CardBadge>}
            {facts.hasLaws && <CardBadge hue={BADGE}>Tiene Leyes</CardBadge>}
          </div>
        </div>
      </div>
    </EntryCard>
  );
}
