import { cn } from '../../shared/cn';
import { CATEGORIES, toggleCategory } from './novelForm';

interface CategoryChipsProps {
  chosen: string[];
  onChange: (chosen: string[]) => void;
}

/** Six toggle chips; the chosen ones keep the order in which they were switched on. */
export function CategoryChips({ chosen, onChange }: CategoryChipsProps) {
  return (
    <div className="flex flex-wrap gap-2">
      {CATEGORIES.map((label) => {
        const on = chosen.includes(label);
        return (
          <button
            key={label}
            type="button"
            aria-pressed={on}
            onClick={() => onChange(toggleCategory(chosen, label))}
            className={cn(
              'rounded-full border px-4 py-1.5 text-xs font-semibold transition-colors',
              on
                ? 'border-brand bg-brand text-white shadow-lg shadow-brand/20'
                : 'border-glass-border bg-surface-low/30 text-text-primary/60 hover:text-white',
            )}
          >
            {label}
          </button>
        );
      })}
    </div>
  );
}
