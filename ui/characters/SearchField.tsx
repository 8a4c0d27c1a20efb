import { Search } from 'lucide-react';
import { cn } from '../shared/cn';

interface SearchFieldProps {
  value: string;
  onChange: (value: string) => void;
  placeholder: string;
  label: string;
  className?: string;
}

/** A search box of the character lists: a magnifier and a one-line input. */
export function SearchField({ value, onChange, placeholder, label, className }: SearchFieldProps) {
  return (
    <label className={cn('glass flex items-center gap-3 rounded-2xl px-4 py-3', className)}>
      <Search size={18} className="shrink-0 text-text-primary/40" />
      <input
        value={value}
        onChange={(event) => onChange(event.target.value)}
        placeholder={placeholder}
        aria-label={label}
        className="min-w-0 flex-1 bg-transparent text-sm text-white outline-none placeholder:text-text-primary/30"
      />
    </label>
  );
}
