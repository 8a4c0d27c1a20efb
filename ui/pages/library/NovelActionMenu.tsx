import { EllipsisVertical } from 'lucide-react';
import type { MouseEvent } from 'react';
import { cn } from '../../data/cn';
import { ArchiveDeleteItems, MenuPanel } from './MenuParts';
import type { NovelSummary } from './novelSummary';

export interface NovelMenuActions {
  openMenuId: number | null;
  toggleMenu: (id: number) => void;
  toggleArchive: (novel: NovelSummary) => void;
  remove: (novel: NovelSummary) => void;
}

interface NovelActionMenuProps extends NovelMenuActions {
  novel: NovelSummary;
  /** Classes of the trigger button (its visibility on hover differs between the views). */
  triggerClassName?: string;
}

// Clicks on the menu button and inside the menu never reach the card or row
// beneath them, nor the window (whose listener closes menus).
const stop = (event: MouseEvent) => event.stopPropagation();

/** The vertical-dots button of one novel and, while open, its menu. */
export function NovelActionMenu({ novel, openMenuId, toggleMenu, toggleArchive, remove, triggerClassName }: NovelActionMenuProps) {
  const open = openMenuId === novel.id;
  return (
    <div className="relative" onClick={stop}>
      <button
        type="button"
        aria-label="Acciones"
        aria-expanded={open}
        onClick={(event) => {
          stop(event);
          toggleMenu(novel.id);
        }}
        className={cn(
          'action-menu-trigger rounded-lg p-2 text-text-primary/60 transition-all hover:bg-white/10 hover:text-white',
          open ? 'bg-white/10 text-white opacity-100' : triggerClassName,
        )}
      >
        <EllipsisVertical size={18} />
      </button>
      {open && (
        <MenuPanel onClick={stop} className="action-menu-content">
          <ArchiveDeleteItems
            archived={novel.status === 'archived'}
            onToggleArchive={() => toggleArchive(novel)}
            onDelete={() => remove(novel)}
          />
        </MenuPanel>
      )}
    </div>
  );
}
