import { Plus, X } from 'lucide-react';
import { useState } from 'react';
import { hueClasses } from './SheetBadge';
import { SHEET_INPUT, SHEET_LABEL } from './look';

export interface EntityOption {
  id: number;
  name: string;
}

interface EntityChipPickerProps {
  label: string;
  options: readonly EntityOption[];
  selected: readonly number[];
  onChange: (ids: number[]) => void;
  placeholder: string;
  noMatchText: string;
  emptyText?: string;
  chipColor?: string;
  chipsPosition?: 'above' | 'below';
}

/** Options matching the search (any case), not yet chosen, in list order. */
export function matchingOptions<T extends EntityOption>(
  options: readonly T[],
  selected: readonly number[],
  search: string,
): T[] {
  const needle = search.toLowerCase();
  return options.filter(
    (option) =>
      !selected.includes(option.id) &&
      String(option.name ?? '')
        .toLowerCase()
        .includes(needle),
  );
}

/** A searchable multiple choice of records of another kind, shown as chips. */
export function EntityChipPicker({
  label,
  options,
  selected,
  onChange,
  placeholder,
  noMatchText,
  emptyText,
  chipColor = 'blue',
  chipsPosition = 'above',
}: EntityChipPickerProps) {
  const [search, setSearch] = useState('');
  const chosen = selected.flatMap((id) => options.filter((option) => option.id === id).slice(0, 1));
  const matches = search === '' ? [] : matchingOptions(options, selected, search);

  const chips = (
    <div className="flex flex-wrap gap-2">
      {chosen.length === 0 && emptyText ? <span className="text-xs text-slate-600 italic">{emptyText}</span> : null}
      {chosen.map((option) => (
        <span
          key={option.id}
          data-testid="entity-chip"
          className={`flex items-center gap-1.5 rounded-lg border px-2.5 py-1 text-xs font-bold ${hueClasses(chipColor)}`}
        >
          {option.name}
          <button
            type="button"
            aria-label={`Quitar ${option.name}`}
            onClick={() => onChange(selected.filter((id) => id !== option.id))}
            className="opacity-60 hover:opacity-100"
          >
            <X size={12} />
          </button>
        </span>
      ))}
    </div>
  );

  return (
    <div className="flex flex-col gap-2">
      <span className={SHEET_LABEL}>{label}</span>
      {chipsPosition === 'above' && chips}
      <div className="relative">
        <input
          value={search}
          onChange={(event) => setSearch(event.target.value)}
          placeholder={placeholder}
          className={SHEET_INPUT}
        />
        {search !== '' && (
          <ul
            role="listbox"
            className="absolute inset-x-0 top-full z-20 mt-1 max-h-48 overflow-y-auto rounded-xl border border-[#2b303b] bg-[#1f232b] py-1 shadow-2xl"
          >
            {matches.length === 0 ? (
              <li className="px-4 py-2 text-xs text-slate-500">{noMatchText}</li>
            ) : (
              matches.map((option) => (
                <li key={option.id}>
                  <button
                    type="button"
                    role="option"
                    aria-selected={false}
                    onClick={() => {
                      onChange([...selected, option.id]);
                      setSearch('');
                    }}
                    className="group flex w-full items-center justify-between px-4 py-2 text-left text-sm text-slate-300 hover:bg-white/5 hover:text-white"
                  >
                    {option.name}
                    <Plus size={14} className="opacity-0 group-hover:opacity-100" />
                  </button>
                </li>
              ))
            )}
          </ul>
        )}
      </div>
      {chipsPosition === 'below' && chips}
    </div>
  );
}
