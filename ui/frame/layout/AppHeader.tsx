import { Plus, Search } from 'lucide-react';
import { useModals } from '../modals/useModals';
import { NotificationBell } from '../notifications/NotificationBell';

/** The sticky bar above every page: search field, bell and "Nuevo Proyecto". */
export function AppHeader() {
  const { openCreateNovelModal } = useModals();
  return (
    <header
      data-testid="app-header"
      className="frosted sticky top-0 z-40 flex h-20 shrink-0 items-center justify-between gap-6 border-b border-glass-border bg-background/30 px-8 backdrop-blur-md"
    >
      <div className="relative w-full max-w-xl">
        <Search
          size={18}
          className="pointer-events-none absolute top-1/2 left-4 -translate-y-1/2 text-text-primary/40"
        />
        <input
          type="search"
          aria-label="Buscar"
          placeholder="Buscar en tus historias..."
          className="w-full rounded-xl border border-glass-border bg-surface-low/50 py-2.5 pr-4 pl-11 text-sm text-text-primary outline-none placeholder:text-text-primary/30 focus:border-brand"
        />
      </div>
      <div className="flex shrink-0 items-center gap-6">
        <NotificationBell />
        <button
          type="button"
          onClick={() => openCreateNovelModal()}
          className="flex items-center gap-2 rounded-xl bg-brand px-5 py-2.5 text-sm font-bold text-white shadow-lg shadow-brand/20 transition-all hover:brightness-110"
        >
          <Plus size={18} />
          Nuevo Proyecto
        </button>
      </div>
    </header>
  );
}
