import { Library, Plus, UserPlus } from 'lucide-react';
import type { Character } from '../../data/types';
import { CastCard } from './CastCard';

interface CastTabProps {
  title: string;
  cast: readonly Character[];
  onSagaLibrary: () => void;
  onNewCharacter: () => void;
  onOpen: (character: Character) => void;
  onDelete: (character: Character) => void;
}

export function CastTab({ title, cast, onSagaLibrary, onNewCharacter, onOpen, onDelete }: CastTabProps) {
  return (
    <section className="@container flex flex-col gap-6">
      <div className="flex flex-wrap items-end justify-between gap-4">
        <div>
          <h2 className="font-display text-2xl font-bold text-white">Elenco de la Obra</h2>
          <p className="mt-1 text-sm text-text-primary/50">Gestiona los personajes que habitan en {title}.</p>
        </div>
        <div className="flex flex-wrap gap-3">
          <button
            type="button"
            onClick={onSagaLibrary}
            className="glass flex items-center gap-2 rounded-xl px-5 py-2.5 text-sm font-bold text-text-primary/80 transition-colors hover:text-white"
          >
            <Library size={18} /> Biblioteca de Saga
          </button>
          <button
            type="button"
            onClick={onNewCharacter}
            className="flex items-center gap-2 rounded-xl bg-brand px-5 py-2.5 text-sm font-bold text-white shadow-lg shadow-brand/20 transition-all hover:brightness-110"
          >
            <UserPlus size={18} /> Nuevo Personaje
          </button>
        </div>
      </div>
      <div className="grid grid-cols-1 gap-5 @2xl:grid-cols-2 @5xl:grid-cols-3">
        {cast.map((character) => (
          <CastCard
            key={character.id}
            character={character}
            onOpen={() => onOpen(character)}
            onDelete={() => onDelete(character)}
          />
        ))}
        <button
          type="button"
          onClick={onNewCharacter}
          className="group flex min-h-40 flex-col items-center justify-center gap-3 rounded-3xl border-2 border-dashed border-glass-border p-6 text-text-primary/40 transition-colors hover:border-brand/50 hover:text-brand"
        >
          <Plus size={28} />
          <span className="text-sm font-bold">Inmortalizar Personaje</span>
        </button>
      </div>
    </section>
  );
}
