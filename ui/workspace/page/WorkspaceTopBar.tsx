import { ArrowLeft, Pencil } from 'lucide-react';
import { Link } from 'react-router';
import { LIBRARY_ADDRESS } from '../../shared/addresses';
import { NovelMenu } from './NovelMenu';

interface WorkspaceTopBarProps {
  onEdit: () => void;
  archived: boolean;
  onToggleArchive: () => Promise<boolean>;
  onDelete: () => void;
  onExport: () => void;
}

/** "VOLVER" to the library on the left; the details button and the novel menu on the right. */
export function WorkspaceTopBar({ onEdit, archived, onToggleArchive, onDelete, onExport }: WorkspaceTopBarProps) {
  return (
    <div className="flex items-center justify-between gap-4">
      <Link
        to={LIBRARY_ADDRESS}
        className="flex items-center gap-2 text-xs font-bold tracking-widest text-text-primary/50 transition-colors hover:text-brand"
      >
        <ArrowLeft size={16} />
        VOLVER
      </Link>
      <div className="flex items-center gap-3">
        <button
          type="button"
          aria-label="Editar detalles"
          title="Editar detalles"
          onClick={onEdit}
          className="glass rounded-xl p-3 text-text-primary/70 transition-colors hover:text-white"
        >
          <Pencil size={18} />
        </button>
        <NovelMenu archived={archived} onToggleArchive={onToggleArchive} onDelete={onDelete} onExport={onExport} />
      </div>
    </div>
  );
}
