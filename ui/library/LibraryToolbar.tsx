import { Funnel, LayoutGrid, List, Search } from 'lucide-react';
import { useRef } from 'react';
import { cn } from '../shared/cn';
import { SORT_OPTIONS, type NovelSortKey } from './libraryView';
import { MenuPanel } from '../shared/menu/MenuParts';
import { useEscape } from '../shared/useEscape';
import { useOutsideClick } from '../shared/useOutsideClick';
import { ViewSwitch, type ViewOption } from '../shared/ViewSwitch';

export type LibraryViewMode = 'grid' | 'list';

interface LibraryToolbarProps {
  filterText: string;
  onFilterText: (text: string) => void;
  sortKey: NovelSortKey;
  onSortKey: (key: NovelSortKey) => void;
  sortMenuOpen: boolean;
  onToggleSortMenu: () => void;
  onCloseSortMenu: () => void;
  viewMode: LibraryViewMode;
  onViewMode: (mode: LibraryViewMode) => void;
}

const VIEWS: readonly ViewOption<LibraryViewMode>[] = [
  { id: 'grid', label: 'Cuadrícula', icon: LayoutGrid },
  { id: 'list', label: 'Lista', icon: List },
];

/** Search field, sort button with its menu, and the grid/list switch. */
export function LibraryToolbar(props: LibraryToolbarProps) {
  const { filterText, onFilterText, sortKey, onSortKey, sortMenuOpen, onToggleSortMenu, viewMode, onViewMode } = props;
  const sortBox = useRef<HTMLDivElement>(null);
  useOutsideClick(sortBox, props.onCloseSortMenu, sortMenuOpen);
  useEscape(props.onCloseSortMenu, sortMenuOpen);
  return (
    <div className="flex flex-wrap items-center gap-4">
      <div className="relative min-w-64 flex-1">
        <Search
          size={18}
          className="pointer-events-none absolute top-1/2 left-4 -translate-y-1/2 text-text-primary/40"
        />
        <input
          type="text"
          value={filterText}
          onChange={(event) => onFilterText(event.target.value)}
          placeholder="Filtrar novelas..."
          className="w-full rounded-xl border border-glass-border bg-surface-low/40 py-3 pr-4 pl-11 text-sm text-white outline-none placeholder:text-text-primary/30 focus:border-brand"
        />
      </div>
      <div ref={sortBox} className="relative">
        <button
          type="button"
          aria-label="Ordenar"
          aria-expanded={sortMenuOpen}
          onClick={onToggleSortMenu}
          className={cn(
            'rounded-xl border border-glass-border p-3 transition-colors',
            sortMenuOpen
              ? 'border-brand bg-brand/20 text-brand'
              : 'bg-surface-low/40 text-text-primary/60 hover:text-white',
          )}
        >
          <Funnel size={18} />
        </button>
        {sortMenuOpen && (
          <MenuPanel className="w-52">
            <div className="px-3 py-2 text-[10px] font-bold tracking-widest text-text-primary/40 uppercase">
              Ordenar por
            </div>
            {SORT_OPTIONS.map((option) => (
              <button
                key={option.key}
                type="button"
                role="menuitemradio"
                aria-checked={option.key === sortKey}
                onClick={() => onSortKey(option.key)}
                className={cn(
                  'w-full rounded-lg px-3 py-2 text-left text-sm transition-colors',
                  option.key === sortKey
                    ? 'bg-brand/20 font-semibold text-brand'
                    : 'text-text-primary/70 hover:bg-white/5 hover:text-white',
                )}
              >
                {option.label}
              </button>
            ))}
          </MenuPanel>
        )}
      </div>
      <ViewSwitch options={VIEWS} value={viewMode} onChange={onViewMode} />
    </div>
  );
}
