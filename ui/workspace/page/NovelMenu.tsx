import { Archive, ArchiveRestore, EllipsisVertical, Trash2 } from 'lucide-react';
import { cn } from '../../data/cn';
import { MenuItem, MenuPanel } from '../../pages/library/MenuParts';

interface NovelMenuProps {
  open: boolean;
  onToggle: () => void;
  archived: boolean;
  onToggleArchive: () => void;
  onDelete: () => void;
}

/** The novel's menu button and, while open, its entries. */
export function NovelMenu({ open, onToggle, archived, onToggleArchive, onDelete }: NovelMenuProps) {
  return (
    <div className="workspace-novel-menu relative">
      <button
        type="button"
        aria-label="Menú de la novela"
        aria-expanded={open}
        onClick={onToggle}
        className={cn('glass rounded-xl p-3 text-text-primary/70 transition-colors hover:text-white', open && 'border-brand text-white')}
      >
        <EllipsisVertical size={18} />
      </button>
      {open && (
        <MenuPanel className="w-72 p-2">
          <MenuItem
            icon={archived ? ArchiveRestore : Archive}
            label={archived ? 'Desarchivar Novela' : 'Archivar Novela'}
            hint="Mover a la sección de archivados"
            onClick={onToggleArchive}
          />
          <MenuItem icon={Trash2} label="Eliminar Todo" hint="Esta acción es irreversible" danger onClick={onDelete} />
        </MenuPanel>
      )}
    </div>
  );
}
