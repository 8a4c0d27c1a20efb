import { ChevronDown, Search, type LucideIcon } from 'lucide-react';
import { useRef, useState } from 'react';
import { cn } from '../../../shared/cn';
import { useOutsidePress } from './useOutsidePress';

export interface SearchMenuProps<T> {
  /** The button's text. */
  label: string;
  icon: LucideIcon;
  open: boolean;
  onOpenChange: (open: boolean) => void;
  searchPlaceholder: string;
  items: readonly T[];
  itemKey: (item: T) => string | number;
  itemLabel: (item: T) => string;
  onPick: (item: T) => void;
  emptyText: string;
  /** An entry above the list that clears the choice. */
  allEntry?: { label: string; onPick: () => void };
  buttonClassName?: string;
  align?: 'left' | 'right';
  /** Classes of the button's text (such as hiding it in a narrow window). */
  labelClassName?: string;
  /** Whether the button shows the open/closed chevron. */
  chevron?: boolean;
  /** The button's tooltip, for a button whose text may be hidden. */
  tooltip?: string;
}

/** A button that opens a list with a search field (focused on opening); entries match the search regardless of case. */
export function SearchMenu<T>(props: SearchMenuProps<T>) {
  const { label, icon: Icon, open, onOpenChange, searchPlaceholder, items, itemKey, itemLabel, onPick } = props;
  const { emptyText, allEntry, buttonClassName, labelClassName, align = 'left', chevron = true, tooltip } = props;
  const frame = useRef<HTMLDivElement>(null);
  const [search, setSearch] = useState('');
  useOutsidePress(frame, () => onOpenChange(false), open);

  const needle = search.toLowerCase();
  const shown = items.filter((item) => itemLabel(item).toLowerCase().includes(needle));
  const pick = (action: () => void) => {
    action();
    onOpenChange(false);
  };

  return (
    <div ref={frame} className="relative">
      <button
        type="button"
        title={tooltip}
        aria-expanded={open}
        aria-haspopup="menu"
        onClick={() => {
          setSearch('');
          onOpenChange(!open);
        }}
        className={cn(
          'flex max-w-56 items-center gap-2 rounded-xl border px-3 py-2 text-xs font-semibold shadow-lg backdrop-blur-md transition-colors',
          buttonClassName ?? 'border-white/10 bg-[#16181d]/90 text-text-primary/80 hover:text-white',
        )}
      >
        <Icon size={14} className="shrink-0" />
        <span className={cn('truncate', labelClassName)}>{label}</span>
        {chevron ? (
          <ChevronDown size={14} className={cn('shrink-0 transition-transform', open && 'rotate-180')} />
        ) : null}
      </button>
      {open ? (
        <div
          role="menu"
          aria-label={label}
          className={cn(
            'absolute top-full z-20 mt-2 w-64 rounded-xl border border-white/10 bg-[#16181d]/95 p-2 shadow-2xl backdrop-blur-xl',
            align === 'right' ? 'right-0' : 'left-0',
          )}
        >
          <label className="mb-2 flex items-center gap-2 rounded-lg bg-white/5 px-2.5 py-1.5">
            <Search size={13} className="text-text-primary/40" />
            <input
              autoFocus
              value={search}
              onChange={(event) => setSearch(event.target.value)}
              placeholder={searchPlaceholder}
              aria-label={searchPlaceholder}
              className="w-full bg-transparent text-xs text-white outline-none placeholder:text-text-primary/30"
            />
          </label>
          <div className="max-h-60 overflow-y-auto">
            {allEntry ? (
              <button
                type="button"
                role="menuitem"
                onClick={() => pick(allEntry.onPick)}
                className="w-full rounded-lg px-2.5 py-1.5 text-left text-xs font-semibold text-brand hover:bg-white/5"
              >
                {allEntry.label}
              </button>
            ) : null}
            {shown.map((item) => (
              <button
                key={itemKey(item)}
                type="button"
                role="menuitem"
                onClick={() => pick(() => onPick(item))}
                className="w-full truncate rounded-lg px-2.5 py-1.5 text-left text-xs text-text-primary/80 hover:bg-white/5 hover:text-white"
              >
                {itemLabel(item)}
              </button>
            ))}
            {shown.length === 0 ? <p className="px-2.5 py-2 text-xs text-text-primary/40 italic">{emptyText}</p> : null}
          </div>
        </div>
      ) : null}
    </div>
  );
}
