import { Library, Link2 } from 'lucide-react';
import type { Character, Novel } from '../../data/types';
import { DialogShell } from '../../shared/dialog/DialogShell';
import { CharacterAvatar } from '../../characters';

interface SagaLibraryProps {
  isOpen: boolean;
  onClose: () => void;
  candidates: readonly Character[];
  allNovels: readonly Pick<Novel, 'id' | 'title'>[];
  onLink: (character: Character) => void;
}

/** Characters of other novels, each of which can be linked into this novel's cast. */
export function SagaLibrary({ isOpen, onClose, candidates, allNovels, onLink }: SagaLibraryProps) {
  const homeTitle = (character: Character) =>
    allNovels.find((novel) => novel.id === character.novel_id)?.title ?? 'Desconocido';
  return (
    <DialogShell
      isOpen={isOpen}
      onClose={onClose}
      label="Archivo de la Saga"
      cardClassName="max-h-[85vh] max-w-4xl"
      bodyClassName="@container p-6 @2xl:p-8"
      header={
        <div className="border-b border-glass-border px-8 py-6">
          <div className="flex items-center gap-4 pr-8">
            <span className="flex size-12 items-center justify-center rounded-2xl bg-brand/15 text-brand">
              <Library size={22} />
            </span>
            <div>
              <h2 className="font-display text-2xl font-bold text-white">Archivo de la Saga</h2>
              <p className="text-sm text-text-primary/50">
                Importa tus personajes desde otros proyectos para mantener la coherencia narrativa.
              </p>
            </div>
          </div>
        </div>
      }
    >
      {candidates.length === 0 ? (
        <div className="flex flex-col items-center gap-2 py-12 text-center">
          <p className="font-display text-lg font-bold text-white">No hay personajes en otros proyectos</p>
          <p className="text-sm text-text-primary/50">Comienza creando personajes en otros libros para verlos aquí.</p>
        </div>
      ) : (
        <div className="grid grid-cols-1 gap-4 @2xl:grid-cols-2">
          {candidates.map((character) => (
            <article
              key={character.id}
              data-testid="saga-candidate"
              className="glass flex flex-col gap-4 rounded-2xl p-5"
            >
              <div className="flex items-center gap-4">
                <CharacterAvatar
                  imagePath={character.image}
                  name={character.name}
                  className="size-14 rounded-xl bg-white/5"
                />
                <div className="min-w-0">
                  <h3 className="truncate font-bold text-white">{character.name}</h3>
                  <p className="text-[10px] font-bold tracking-widest text-text-primary/40">
                    PROCEDENCIA: {homeTitle(character)}
                  </p>
                </div>
              </div>
              <p className="line-clamp-2 text-sm text-text-primary/50 italic">
                {character.description ? `"${character.description}"` : 'Sin descripción disponible...'}
              </p>
              <button
                type="button"
                onClick={() => onLink(character)}
                className="flex items-center justify-center gap-2 rounded-xl bg-brand/15 px-4 py-2.5 text-sm font-bold text-brand transition-colors hover:bg-brand hover:text-white"
              >
                <Link2 size={16} />
                Vincular a este Libro
              </button>
            </article>
          ))}
        </div>
      )}
    </DialogShell>
  );
}
