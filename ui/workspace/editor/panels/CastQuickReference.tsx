import { Users } from 'lucide-react';
import { useState } from 'react';
import type { Character } from '../../../data/types';
import { LocalImage } from '../../../frame/images/LocalImage';
import { SidePanel } from './SidePanel';

/** The character's picture, or its initial on a tile. */
function Avatar({ character, size }: { character: Character; size: string }) {
  return (
    <div className={`${size} flex shrink-0 items-center justify-center overflow-hidden rounded-full bg-brand/20 font-bold text-brand`}>
      {character.image ? (
        <LocalImage src={character.image} alt={character.name} className="size-full object-cover" />
      ) : (
        (character.name.trim()[0] ?? '?').toUpperCase()
      )}
    </div>
  );
}

export function CastQuickReference({ characters, onClose }: { characters: readonly Character[]; onClose: () => void }) {
  const [chosen, setChosen] = useState<Character | null>(null);
  return (
    <SidePanel title=" Elenco" icon={Users} onClose={onClose}>
      {chosen ? (
        <div>
          <button type="button" onClick={() => setChosen(null)} className="mb-4 text-[10px] font-bold tracking-widest text-brand">
            ← VOLVER
          </button>
          <div className="flex flex-col items-center text-center">
            <Avatar character={chosen} size="size-20 text-2xl" />
            <h4 className="mt-3 font-display text-lg font-bold text-white">{chosen.name}</h4>
            <p className="text-xs text-brand">{chosen.role}</p>
            <p className="mt-4 text-left text-sm leading-relaxed whitespace-pre-wrap text-text-primary/70">
              {chosen.biography || 'Sin biografía.'}
            </p>
          </div>
        </div>
      ) : characters.length === 0 ? (
        <p className="py-8 text-center text-xs text-text-primary/40">Sin personajes.</p>
      ) : (
        <ul className="space-y-1">
          {characters.map((character) => (
            <li key={character.id}>
              <button
                type="button"
                onClick={() => setChosen(character)}
                className="flex w-full items-center gap-3 rounded-xl px-2 py-2 text-left hover:bg-white/5"
              >
                <Avatar character={character} size="size-8 text-xs" />
                <span className="truncate text-sm text-text-primary/80">{character.name}</span>
              </button>
            </li>
          ))}
        </ul>
      )}
    </SidePanel>
  );
}
