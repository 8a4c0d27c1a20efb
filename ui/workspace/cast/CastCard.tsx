import { Trash2 } from 'lucide-react';
import type { Character } from '../../data/types';
import { CharacterAvatar } from '../../characters';

interface CastCardProps {
  character: Character;
  onOpen: () => void;
  onDelete: () => void;
}

/** One member of the cast: portrait, name, role, description and the delete button; a click opens its sheet. */
export function CastCard({ character, onOpen, onDelete }: CastCardProps) {
  return (
    <article
      data-testid="cast-card"
      role="button"
      tabIndex={0}
      aria-label={character.name}
      onClick={onOpen}
      onKeyDown={(event) => {
        if (event.target === event.currentTarget && (event.key === 'Enter' || event.key === ' ')) {
          event.preventDefault();
          onOpen();
        }
      }}
      className="group glass glass-hover relative flex cursor-pointer flex-col gap-4 rounded-3xl p-6"
    >
      <div className="flex items-center gap-4">
        <CharacterAvatar imagePath={character.image} name={character.name} className="size-16 rounded-2xl bg-white/5" />
        <div className="min-w-0 flex-1">
          <h3 className="truncate font-display text-lg font-bold text-white">{character.name}</h3>
          <p className="text-xs font-semibold tracking-wider text-brand uppercase">
            {character.role || 'Sin rol definido'}
          </p>
        </div>
        <button
          type="button"
          aria-label="Eliminar personaje"
          title="Eliminar personaje"
          onClick={(event) => {
            event.stopPropagation();
            onDelete();
          }}
          className="rounded-lg p-2 text-text-primary/30 opacity-0 transition-all group-hover:opacity-100 hover:bg-red-500/10 hover:text-red-400"
        >
          <Trash2 size={16} />
        </button>
      </div>
      <p className="line-clamp-3 text-sm text-text-primary/50 italic">
        {character.description
          ? `"${character.description}"`
          : 'Este personaje aún no tiene una descripción detallada en sus crónicas...'}
      </p>
    </article>
  );
}
