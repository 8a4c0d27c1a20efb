import { Plus, X } from 'lucide-react';
import { useState } from 'react';
import { cn } from '../../../shared/cn';
import type { Character } from '../../../data/types';

interface CastPresentProps {
  ids: readonly number[];
  cast: readonly Character[];
  onChange: (ids: number[]) => void;
}

/** The characters present in the chapter: a chip per id, and the list of the others to add. */
export function CastPresent({ ids, cast, onChange }: CastPresentProps) {
  const [adding, setAdding] = useState(false);
  const absent = cast.filter((character) => !ids.includes(character.id));
  const nameOf = (id: number) => cast.find((character) => character.id === id)?.name ?? 'Cargando...';

  return (
    <div className="flex flex-col gap-2">
      <div className="flex flex-wrap items-center gap-1.5">
        {ids.map((id) => (
          <span
            key={id}
            data-testid="present-character"
            className="flex items-center gap-1 rounded-full border border-white/10 bg-white/5 py-1 pr-1 pl-3 text-xs text-text-primary/80"
          >
            {nameOf(id)}
            <button
              type="button"
              title="Quitar de la escena"
              aria-label={`Quitar ${nameOf(id)}`}
              onClick={() => onChange(ids.filter((other) => other !== id))}
              className="rounded-full p-0.5 text-text-primary/40 hover:bg-white/10 hover:text-white"
            >
              <X size={12} />
            </button>
          </span>
        ))}
        <button
          type="button"
          title="Añadir personaje a la escena"
          aria-label="Añadir personaje a la escena"
          aria-expanded={adding}
          onClick={() => setAdding((open) => !open)}
          className={cn(
            'flex size-7 items-center justify-center rounded-full border border-dashed border-white/20 text-text-primary/50 transition-transform hover:border-brand hover:text-brand',
            adding && 'rotate-45',
          )}
        >
          <Plus size={14} />
        </button>
      </div>
      {adding && (
        <div className="flex max-h-48 flex-col gap-1 overflow-y-auto rounded-xl border border-white/5 bg-black/30 p-1.5">
          {absent.length === 0 ? (
            <p className="p-2 text-xs text-text-primary/40">
              {cast.length === 0 ? 'No hay personajes en este proyecto' : 'Todos los personajes están en escena'}
            </p>
          ) : (
            absent.map((character) => (
              <button
                key={character.id}
                type="button"
                onClick={() => onChange([...ids, character.id])}
                className="flex items-center gap-2 rounded-lg p-1.5 text-left text-xs text-text-primary/80 hover:bg-white/5 hover:text-white"
              >
                <span className="flex size-6 shrink-0 items-center justify-center rounded-full bg-brand/20 text-[10px] font-bold text-brand">
                  {character.name.charAt(0).toUpperCase()}
                </span>
                <span className="truncate">{character.name}</span>
              </button>
            ))
          )}
        </div>
      )}
    </div>
  );
}
