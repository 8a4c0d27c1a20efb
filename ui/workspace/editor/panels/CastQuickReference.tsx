import { Users } from 'lucide-react';
import { useState } from 'react';
import type { Character } from '../../../data/types';
import { CharacterAvatar } from '../../../characters';
import { SidePanel } from './SidePanel';

export function CastQuickReference({ characters, onClose }: { characters: readonly Character[]; onClose: () => void }) {
  const [chosen, setChosen] = useState<Character | null>(null);
  return (
    <SidePanel title=" Elenco" icon={Users} onClose={onClose}>
      {chosen ? (
        <div>
          <button
            type="button"
            onClick={() => setChosen(null)}
            className="mb-4 text-[10px] font-bold tracking-widest text-brand"
          >
            ← VOLVER
          </button>
          <div className="flex flex-col items-center text-center">
            <CharacterAvatar imagePath={chosen.image} name={chosen.name} className="size-20 rounded-full" />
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
                <CharacterAvatar imagePath={character.image} name={character.name} className="size-8 rounded-full" />
                <span className="truncate text-sm text-text-primary/80">{character.name}</span>
              </button>
            </li>
          ))}
        </ul>
      )}
    </SidePanel>
  );
}
