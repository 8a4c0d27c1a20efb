import { Check } from 'lucide-react';
import { cn } from '../../shared/cn';

interface OptionRowProps {
  label: string;
  on: boolean;
  onToggle: () => void;
  /** A row that cannot be switched, with the reason under its label. */
  disabledHint?: string;
}

/** One compile option: its label and a disc that shows a green check when on. */
export function OptionRow({ label, on, onToggle, disabledHint }: OptionRowProps) {
  const disabled = disabledHint !== undefined;
  return (
    <button
      type="button"
      role="switch"
      aria-checked={on}
      disabled={disabled}
      onClick={onToggle}
      className={cn(
        'flex w-full items-center justify-between gap-4 rounded-2xl border border-[#2b303b] bg-white/[0.03] px-4 py-2 text-left transition-colors',
        disabled ? 'cursor-not-allowed opacity-50' : 'hover:border-white/20',
      )}
    >
      <span className="min-w-0">
        <span className="block text-sm font-semibold text-white">{label}</span>
        {disabledHint && <span className="block text-xs text-text-primary/50">{disabledHint}</span>}
      </span>
      <span
        aria-hidden="true"
        className={cn(
          'flex size-6 shrink-0 items-center justify-center rounded-full border-2 transition-colors',
          on ? 'border-emerald-500 bg-emerald-500 text-white' : 'border-white/20',
        )}
      >
        {on && <Check size={14} strokeWidth={3} />}
      </span>
    </button>
  );
}
