import { BookA, Plus, Trash2 } from 'lucide-react';
import { useState } from 'react';
import type { LexiconEntry } from '../../../data/types';
import { IconButton } from '../../../shared/IconButton';
import { fieldClass, IntroBox } from '../parts';

interface LexiconTabProps {
  lexicon: readonly LexiconEntry[];
  onAdd: (word: string) => void;
  onDelete: (id: number) => void;
}

/** "Lexicón": the novel's own words, which the editor underlines. */
export function LexiconTab({ lexicon, onAdd, onDelete }: LexiconTabProps) {
  const [word, setWord] = useState('');
  const add = () => {
    const trimmed = word.trim();
    if (trimmed === '') return;
    onAdd(trimmed);
    setWord('');
  };
  return (
    <div className="flex flex-col gap-4">
      <IntroBox title=" Diccionario de la Obra" icon={BookA}>
        Guarda palabras especiales, nombres o términos únicos de tu mundo.
      </IntroBox>
      <div className="flex gap-2">
        <input
          value={word}
          placeholder="Nueva palabra..."
          aria-label="Nueva palabra"
          onChange={(event) => setWord(event.target.value)}
          onKeyDown={(event) => {
            if (event.key === 'Enter') add();
          }}
          className={fieldClass}
        />
        <IconButton
          label="Agregar palabra"
          onClick={add}
          className="flex shrink-0 items-center justify-center rounded-xl bg-brand px-3 text-white hover:brightness-110"
        >
          <Plus size={16} />
        </IconButton>
      </div>
      {lexicon.length === 0 ? (
        <p className="py-6 text-center text-xs text-text-primary/40">Tu diccionario está vacío.</p>
      ) : (
        <ul className="flex flex-col gap-1">
          {lexicon.map((entry) => (
            <li
              key={entry.id}
              data-testid="lexicon-entry"
              className="group flex items-center justify-between gap-2 rounded-xl border border-white/5 bg-black/20 px-3 py-2"
            >
              <span className="min-w-0 truncate text-sm text-text-primary/90">{entry.word}</span>
              <span className="flex items-center gap-2">
                <span className="text-[10px] tracking-widest text-text-primary/40 uppercase [font-variant:small-caps]">
                  {entry.type}
                </span>
                <button
                  type="button"
                  title="Eliminar palabra"
                  aria-label={`Eliminar ${entry.word}`}
                  onClick={() => onDelete(entry.id)}
                  className="rounded-md p-1 text-text-primary/40 opacity-0 transition-opacity group-focus-within:opacity-100 group-hover:opacity-100 hover:text-red-400"
                >
                  <Trash2 size={14} />
                </button>
              </span>
            </li>
          ))}
        </ul>
      )}
    </div>
  );
}
