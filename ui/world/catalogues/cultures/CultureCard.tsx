import { Globe, Users } from 'lucide-react';
import type { SectionCardProps } from '../../core';
import { EntryCard } from '../../core';
import type { Culture } from '../../../data/types';
import { CardBadge, CardPicture } from '../shared/CardPicture';
import { cultureCardFacts } from './culture';

const BADGE = 'border-purple-500/30 bg-purple-500/10 text-purple-300';

export function CultureCard({ record: culture, onEdit, onDelete, index }: SectionCardProps<Culture>) {
  const facts = cultureCardFacts(culture);
  return (
    <EntryCard label={culture.name} index={index} onOpen={() => onEdit(culture)} onDelete={() => onDelete(culture.id)}>
      <CardPicture image={culture.image} icon={Globe} className="aspect-video" type={culture.type} />
      <div className="flex flex-1 flex-col gap-3 p-6">
        <h3 className="font-display text-xl font-bold text-white">{culture.name}</h3>
        <p className="flex items-center gap-2 text-xs font-bold text-purple-300">
          <Users size={14} /> {facts.socialStructure}
        </p>
        <p className="line-clamp-2 text-sm text-text-primary/60">{facts.description}</p>
        <div className="mt-auto flex flex-col gap-2 border-t border-glass-border pt-3 text-xs">
          <p className="text-text-primary/50">
            <span className="font-black tracking-widest uppercase">Lenguaje</span>{' '}
            <span className="text-text-primary/80">{facts.language}</span>
          </p>
          <p className="text-text-primary/50">
            <span className="font-black tracking-widest uppercase">Creencias</span>{' '}
            <span data-testid="beliefs-count" className="font-bold text-white">
              {facts.beliefs}
            </span>
          </p>
          <div className="flex flex-wrap gap-2 pr-10">
            {facts.hasReligion && <CardBadge hue={BADGE}>Tiene Religión</CardBadge>}
            {facts.hasTraditions && <CardBadge hue={BADGE}>Tiene Tradiciones</CardBadge>}
          </div>
        </div>
      </div>
    </EntryCard>
  );
}
