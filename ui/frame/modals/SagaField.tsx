import { ChevronDown } from 'lucide-react';
import { useId, useState } from 'react';
import { cn } from '../../shared/cn';

interface SagaFieldProps {
  isSaga: boolean;
  sagaName: string;
  existingSagas: readonly string[];
  onToggle: (isSaga: boolean) => void;
  onName: (name: string) => void;
}

/** The saga switch and, when on, the name field with the list of existing sagas. */
export function SagaField({ isSaga, sagaName, existingSagas, onToggle, onName }: SagaFieldProps) {
  const [listOpen, setListOpen] = useState(false);
  const labelId = useId();
  return (
    <div className="flex flex-col gap-3">
      <div className="flex items-center justify-between">
        <span id={labelId} className="text-sm font-semibold text-text-primary/80">
          ¿Es parte de una saga?
        </span>
        <button
          type="button"
          role="switch"
          aria-checked={isSaga}
          aria-labelledby={labelId}
          onClick={() => onToggle(!isSaga)}
          className={cn('relative h-6 w-11 rounded-full transition-colors', isSaga ? 'bg-brand' : 'bg-surface-low')}
        >
          <span
            className={cn(
              'absolute top-1 left-1 size-4 rounded-full bg-white transition-transform',
              isSaga && 'translate-x-5',
            )}
          />
        </button>
      </div>
      {isSaga && (
        <div>
          <div className="relative">
            <input
              value={sagaName}
              onChange={(event) => onName(event.target.value)}
              onFocus={() => setListOpen(true)}
              placeholder="Nombre de la saga..."
              className="w-full rounded-xl border border-glass-border bg-surface-low/50 py-3 pr-12 pl-4 text-sm text-white outline-none placeholder:text-text-primary/30 focus:border-brand"
            />
            <button
              type="button"
              aria-label="Sagas existentes"
              onClick={() => setListOpen((open) => !open)}
              className="absolute top-1/2 right-2 -translate-y-1/2 rounded-lg p-1.5 text-text-primary/50 hover:bg-white/5 hover:text-white"
            >
              <ChevronDown size={16} className={cn('transition-transform', listOpen && 'rotate-180')} />
            </button>
            {listOpen && existingSagas.length > 0 && (
              <ul
                role="listbox"
                className="absolute top-full right-0 left-0 z-110 mt-2 max-h-48 overflow-y-auto rounded-xl border border-glass-border bg-[#0f1115] p-1 shadow-2xl"
              >
                {existingSagas.map((name) => (
                  <li key={name} role="option" aria-selected={name === sagaName}>
                    <button
                      type="button"
                      onClick={() => {
                        onName(name);
                        setListOpen(false);
                      }}
                      className="w-full rounded-lg px-3 py-2 text-left text-sm text-text-primary/80 hover:bg-brand/15 hover:text-white"
                    >
                      {name}
                    </button>
                  </li>
                ))}
              </ul>
            )}
          </div>
          <p className="mt-2 text-[11px] text-text-primary/40">
            Escribe una nueva o selecciona de la lista si ya existe.
          </p>
        </div>
      )}
    </div>
  );
}
