import { LoaderCircle, Save } from 'lucide-react';
import { cn } from '../shared/cn';

interface SaveButtonProps {
  label: string;
  busy: boolean;
  disabled: boolean;
  onSave: () => void;
  /** The pill in the bar at the window's bottom, on the tabs other than the profile. */
  floating?: boolean;
}

/** A save button: disabled and spinning while busy. */
export function SaveButton({ label, busy, disabled, onSave, floating = false }: SaveButtonProps) {
  return (
    <button
      type="button"
      onClick={onSave}
      disabled={busy || disabled}
      className={cn(
        'flex items-center justify-center gap-2 bg-brand font-bold text-white shadow-lg shadow-brand/25 transition-all hover:brightness-110 disabled:cursor-not-allowed disabled:opacity-50',
        floating ? 'shrink-0 rounded-full px-8 py-4' : 'rounded-xl px-8 py-3',
      )}
    >
      {busy ? <LoaderCircle size={18} className="animate-spin" /> : <Save size={18} />}
      {label}
    </button>
  );
}
