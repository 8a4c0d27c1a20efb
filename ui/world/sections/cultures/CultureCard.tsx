import { Globe, Users } from 'lucide-react';
import type { SectionCardProps } from '../../pattern';
import { EntryCard } from '../../pattern';
import type { Culture } from '../../../data/types';
import { CardBody, CardFact } from '../../pattern/CardBody';
import { CardBadge, CardPicture } from '../../pattern/CardPicture';
import { cultureCardFacts } from './culture';

const BADGE = 'border-purple-500/30 bg-purple-500/10 text-purple-300';

export function CultureCard({ record: culture, onEdit, onDelete, index }: SectionCardProps<Culture>) {
  const facts = cultureCardFacts(culture);
  return (
    <EntryCard label={culture.name} index={index} onOpen={() => onEdit(culture)} onDelete={() => onDelete(culture.id)}>
      <CardPicture image={culture.image} icon={Globe} className="aspect-video" type={culture.type} />
      <CardBody
        name={culture.name}
        icon={Users}
        hue="text-purple-300"
        line={facts.socialStructure}
        description={facts.description}
      >
        <CardFact label="Lenguaje">
          <span className="text-text-primary/80">{facts.language}</span>
        </CardFact>
        <CardFact label="Creencias">
          <span data-testid="beliefs-count" className="font-bold text-white">
            {facts.beliefs}
          </span>
        </CardFact>
        <div className="flex flex-wrap gap-2 pr-10">
          {facts.hasReligion && <CardBadge hue={BADGE}>Tiene Religión</CardBadge>}
          {facts.hasTraditions && <CardBadge hue={BADGE}>Tiene Tradiciones</CardBadge>}
        </div>
      </CardBody>
    </EntryCard>
  );
}
