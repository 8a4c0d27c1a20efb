import type { LucideIcon } from 'lucide-react';
import { cn } from './cn';

export interface ViewOption<T extends string> {
  id: T;
  label: string;
  icon: LucideIcon;
}

interface ViewSwitchProps<T extends string> {
  options: readonly ViewOption<T>[];
  value: T;
  onChange: (value: T) => void;
}

/** A row of icon buttons choosing one view; the current one is highlighted. */
export function ViewSwitch<T extends string>({ options, value, onChange }: ViewSwitchProps<T>) {
  return (
    <div className="flex rounded-xl border border-glass-border bg-surface-low/40 p-1">
      {options.map(({ id, label, icon: Icon }) => (
        <button
          key={id}
          type="button"
          aria-label={label}
          title={label}
          aria-pressed={value === id}
          onClick={() => onChange(id)}
          className={cn(
            'rounded-lg p-2 transition-colors',
            value === id ? 'bg-brand text-white shadow-lg shadow-brand/20' : 'text-text-primary/50 hover:text-white',
          )}
        >
          <Icon size={18} />
        </button>
      ))}
    </div>
  );
}
