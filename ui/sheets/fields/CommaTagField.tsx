import type { LucideIcon } from 'lucide-react';
import { TagInput } from '../TagInput';
import { cn } from '../../shared/cn';
import { commaChips, joinChips, toggleChip } from './commaList';
import { FieldLabel } from './SheetFields';

interface CommaTagFieldProps {
  label: string;
  /** A comma list text. */
  value: string | null | undefined;
  onChange: (text: string) => void;
  placeholder?: string;
  icon?: LucideIcon;
  /** Buttons that add or remove their text. */
  suggestions?: readonly string[];
}

/** A comma list text edited as chips, with suggestion buttons below. */
export function CommaTagField({ label, value, onChange, placeholder, icon, suggestions = [] }: CommaTagFieldProps) {
  const chips = commaChips(value);
  return (
    <div className="flex flex-col gap-2">
      <FieldLabel label={label} icon={icon} />
      <TagInput
        tags={chips}
        onTagsChange={(tags) => onChange(joinChips(tags))}
        placeholder={placeholder ?? 'Escribe y presiona enter...'}
        accentColor="blue"
        label={label}
        className="min-h-12 rounded-xl p-2.5"
      />
      {suggestions.length > 0 && (
        <div className="flex flex-wrap gap-1.5">
          {suggestions.map((suggestion) => {
            const present = chips.includes(suggestion);
            return (
              <button
                key={suggestion}
                type="button"
                aria-pressed={present}
                onClick={() => onChange(toggleChip(value, suggestion))}
                className={cn(
                  'rounded-lg border px-2.5 py-1 text-[10px] font-bold transition-colors',
                  present
                    ? 'border-blue-500/40 bg-blue-500/20 text-blue-200'
                    : 'border-[#2b303b] text-slate-500 hover:border-white/20 hover:text-slate-300',
                )}
              >
                {suggestion}
              </button>
            );
          })}
        </div>
      )}
    </div>
  );
}
