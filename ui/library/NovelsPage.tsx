import { Plus } from 'lucide-react';
import { useCallback, useMemo, useState } from 'react';
import { useNavigate } from 'react-router';
import { ExportModal } from '../export';
import { useModals } from '../frame';
import { workspaceAddress } from '../shared/addresses';
import { VirtualGrid } from '../shared/virtual';
import { LibraryToolbar, type LibraryViewMode } from './LibraryToolbar';
import { shownNovels, type NovelSortKey } from './libraryView';
import { NewNovelTile } from './NewNovelTile';
import type { NovelMenuActions } from './NovelActionMenu';
import { NovelCard } from './NovelCard';
import { NovelTable } from './NovelTable';
import type { NovelSummary } from './novelSummary';
import { useNovelLibrary } from './useNovelLibrary';

/** Up to this many novels (more than a large screen shows) the grid is drawn whole. */
const DRAW_WHOLE_UP_TO = 24;
/** In a longer grid only the first cards stagger their entrance; later ones rise as they scroll in. */
const STAGGERED = 16;

/** The page of route /novelas: the author's whole library. */
export default function NovelsPage() {
  const navigate = useNavigate();
  const { openCreateNovelModal } = useModals();
  const { novels, load, toggleArchive, remove } = useNovelLibrary();
  const [viewMode, setViewMode] = useState<LibraryViewMode>('grid');
  const [filterText, setFilterText] = useState('');
  const [sortKey, setSortKey] = useState<NovelSortKey>('newest');
  const [sortMenuOpen, setSortMenuOpen] = useState(false);
  const [exporting, setExporting] = useState<NovelSummary | null>(null);

  const shown = useMemo(() => shownNovels(novels, filterText, sortKey), [novels, filterText, sortKey]);
  const create = () => openCreateNovelModal(() => void load());
  const menu: NovelMenuActions = { toggleArchive, remove, exportNovel: setExporting };

  // Cards of a long grid are drawn as they come near the screen; one already
  // shown on this visit comes back without its entrance.
  const [shownBefore] = useState(() => new Set<number>());
  const markShown = useCallback((novel: NovelSummary) => void shownBefore.add(novel.id), [shownBefore]);
  const long = shown.length + 1 > DRAW_WHOLE_UP_TO;
  const entrance = (novel: NovelSummary, index: number) => {
    if (!long) return index * 0.1;
    if (shownBefore.has(novel.id)) return null;
    return index < STAGGERED ? index * 0.1 : 0;
  };

  return (
    <div className="@container mx-auto flex max-w-7xl flex-col gap-8">
      <header className="flex flex-wrap items-end justify-between gap-6">
        <div>
          <h1 className="font-display text-4xl font-bold text-white">Mis Novelas</h1>
          <p className="mt-2 text-text-primary/50">Gestiona y organiza todos tus universos literarios.</p>
        </div>
        <button
          type="button"
          onClick={create}
          className="flex items-center gap-2 rounded-xl bg-brand px-6 py-3 text-sm font-bold text-white shadow-lg shadow-brand/20 transition-all hover:brightness-110"
        >
          <Plus size={18} />
          Nueva Novela
        </button>
      </header>
      <LibraryToolbar
        filterText={filterText}
        onFilterText={setFilterText}
        sortKey={sortKey}
        onSortKey={(key) => {
          setSortKey(key);
          setSortMenuOpen(false);
        }}
        sortMenuOpen={sortMenuOpen}
        onToggleSortMenu={() => setSortMenuOpen((open) => !open)}
        onCloseSortMenu={() => setSortMenuOpen(false)}
        viewMode={viewMode}
        onViewMode={setViewMode}
      />
      {viewMode === 'grid' ? (
        <VirtualGrid
          className="grid grid-cols-1 gap-6 @lg:grid-cols-2 @4xl:grid-cols-3 @6xl:grid-cols-4"
          rowGap={24}
          estimateRowHeight={460}
          drawWholeUpTo={DRAW_WHOLE_UP_TO}
          count={shown.length + 1}
          renderCell={(index, measure) => {
            const novel = shown[index];
            if (!novel) return <NewNovelTile key="new" onCreate={create} measure={measure} />;
            return (
              <NovelCard
                key={novel.id}
                novel={novel}
                entrance={entrance(novel, index)}
                menu={menu}
                onOpen={() => void navigate(workspaceAddress(novel.id))}
                onNewChapter={() => void navigate(workspaceAddress(novel.id, true))}
                onShown={long ? markShown : undefined}
                measure={measure}
              />
            );
          }}
        />
      ) : (
        <NovelTable novels={shown} menu={menu} onOpen={(novel) => void navigate(workspaceAddress(novel.id))} />
      )}
      <ExportModal isOpen={exporting !== null} onClose={() => setExporting(null)} novel={exporting} />
    </div>
  );
}
