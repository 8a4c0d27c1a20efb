import { Edit3 } from 'lucide-react';
import { m } from 'motion/react';
import type { CharacterWithNovel } from '../../data/tables/characters';
import { CardDeleteButton, openingCardProps } from '../../shared/cardButton';
import type { CellMeasure } from '../../shared/virtual';
import { CharacterDescription, CharacterIdentity } from '../CharacterIdentity';

interface CharacterCardProps {
  character: CharacterWithNovel;
  /** Seconds before the card fades in. */
  delay: number;
  measure?: CellMeasure;
  onOpen: () => void;
  onDelete: () => void;
}

/** One character of the library on the characters page; a click opens its sheet. */
export function CharacterCard({ character, delay, measure, onOpen, onDelete }: CharacterCardProps) {
  return (
    <m.article
      data-testid="character-card"
      {...measure}
      {...openingCardProps(character.name, onOpen)}
      initial={{ opacity: 0, y: 12 }}
      animate={{ opacity: 1, y: 0 }}
      transition={{ delay }}
      whileHover={{ y: -4 }}
      className="group glass relative flex cursor-pointer flex-col gap-4 rounded-3xl p-6"
    >
      <div className="flex items-start gap-4">
        <CharacterIdentity character={character} noRole="Sin rol definido" novelTitle={character.novel_title} />
        <div className="flex shrink-0 gap-1">
          <CardDeleteButton label="Eliminar personaje" onClick={onDelete} />
          <span className="p-2 text-text-primary/30 group-hover:text-brand" aria-hidden="true">
            <Edit3 size={16} />
          </span>
        </div>
      </div>
      <CharacterDescription description={character.description} />
      <div className="mt-auto flex items-center gap-3" aria-hidden="true">
        <span className="text-[10px] font-black tracking-widest text-text-primary/40 uppercase">Desarrollo</span>
        <div className="h-1 flex-1 overflow-hidden rounded-full bg-white/5">
          <div className="h-full w-[60%] rounded-full bg-brand/60" />
        </div>
      </div>
    </m.article>
  );
}
