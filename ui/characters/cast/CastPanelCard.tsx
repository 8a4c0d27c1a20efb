import { m } from 'motion/react';
import type { Character } from '../../data/types';
import { CardDeleteButton, openingCardProps } from '../../shared/cardButton';
import { CharacterIdentity } from '../CharacterIdentity';
import { syncLabel } from './castScope';

interface CastPanelCardProps {
  character: Character;
  novelTitle: string | undefined;
  onOpen: () => void;
  onDelete: () => void;
}

export function CastPanelCard({ character, novelTitle, onOpen, onDelete }: CastPanelCardProps) {
  const synced = syncLabel(character);
  return (
    <m.article
      data-testid="cast-panel-card"
      {...openingCardProps(character.name, onOpen)}
      initial={{ opacity: 0, scale: 0.95 }}
      animate={{ opacity: 1, scale: 1 }}
      whileHover={{ y: -5 }}
      className="group glass relative flex cursor-pointer flex-col gap-4 rounded-3xl p-5"
    >
      <div className="flex items-center gap-4">
        <CharacterIdentity character={character} noRole="Sin rol" novelTitle={novelTitle} />
      </div>
      <div className="flex items-center justify-between border-t border-white/5 pt-3">
        <span
          className={`text-[10px] font-black tracking-widest uppercase ${
            synced === 'Sincronizado' ? 'text-blue-400' : 'text-text-primary/40'
          }`}
        >
          {synced}
        </span>
        <CardDeleteButton label="Eliminar personaje" onClick={onDelete} revealOnHover />
      </div>
    </m.article>
  );
}
