import { Trash2 } from 'lucide-react';
import { cn } from '../../shared/cn';

/** The bin beside an entry of a sheet's list; the label names what it removes. */
export function RemoveButton({
  label,
  onClick,
  className,
}: {
  label: string;
  onClick: () => void;
  className?: string;
}) {
  return (
    <button
      type="button"
      aria-label={label}
      onClick={onClick}
      className={cn('rounded-lg p-2 text-slate-500 hover:bg-red-500/10 hover:text-red-400', className)}
    >
      <Trash2 size={16} />
    </button>
  );
}
