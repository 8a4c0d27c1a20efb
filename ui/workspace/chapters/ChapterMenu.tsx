import { EllipsisVertical } from 'lucide-react';
import type { MouseEvent } from 'react';
import { cn } from '../../data/cn';
import { ArchiveDeleteItems, MenuPanel } from '../../pages/library/MenuParts';

interface ChapterMenuProps {
  open: boolean;
  archived: boolean;
  onToggle: () => void;
  onToggleArchive: () => void;
  onDelete: () => void;
}

const stop = (event: MouseEvent) => event.stopPropagation();

/** A chapter card's menu button and, while open, its entries; clicks here never open the chapter. */
export function ChapterMenu({ open, archived, onToggle, onToggleArchive, onDelete }: ChapterMenuProps) {
  return (
    <div className="workspace-chapter-menu relative" onClick={stop}>
      <button
        type="button"
        aria-label="Opciones del capítulo"
        aria-expanded={open}
        onClick={onToggle}
        className={cn('rounded-lg p-2 text-text-primary/50 transition-colors hover:bg-white/10 hover:text-white', open && 'bg-white/10 text-white')}
      >
        <EllipsisVertical size={16} />
      </button>
      {open && (
        <MenuPanel className="mt-1 w-44">
          <ArchiveDeleteItems archived={archived} onToggleArchive={onToggleArchive} onDelete={onDelete} />
        </MenuPanel>
      )}
    </div>
  );
}
