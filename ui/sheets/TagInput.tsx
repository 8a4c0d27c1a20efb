import { X } from 'lucide-react';
import { useState, type KeyboardEvent } from 'react';
import { cn } from '../shared/cn';
import { commitTyped, splitTyped } from './tagEntry';

const ACCENTS = {
  amber: 'bg-amber-500/10 text-amber-300 border-amber-500/20 hover:bg-amber-500 hover:text-black',
  blue: 'bg-blue-500/10 text-blue-300 border-blue-500/20 hover:bg-blue-500 hover:text-white',
  emerald: 'bg-emerald-500/10 text-emerald-300 border-emerald-500/20 hover:bg-emerald-500 hover:text-black',
} as const;

interface TagInputProps {
  tags: readonly string[];
  onTagsChange: (tags: string[]) => void;
  placeholder?: string;
  accentColor?: keyof typeof ACCENTS;
  /** The input's accessible name. */
  label?: string;
  /** Classes of the box around the chips (its height, for instance). */
  className?: string;
}

/** Chips with one input: a comma or Enter adds what was typed, Backspace in the empty input removes the last chip. */
export function TagInput({ tags, onTagsChange, placeholder, accentColor = 'amber', label, className }: TagInputProps) {
  const [text, setText] = useState('');

  const type = (value: string) => {
    if (!value.includes(',')) {
      setText(value);
      return;
    }
    const { added, rest } = splitTyped(value, tags);
    if (added.length > 0) onTagsChange([...tags, ...added]);
    setText(rest);
  };

  const commit = () => {
    const next = commitTyped(text, tags);
    if (next) onTagsChange(next);
    setText('');
  };

  const onKeyDown = (event: KeyboardEvent<HTMLInputElement>) => {
    if (event.key === 'Enter') {
      event.preventDefault();
      commit();
    } else if (event.key === 'Backspace' && text === '' && tags.length > 0) {
      onTagsChange(tags.slice(0, -1));
    }
  };

  return (
    <div
      className={cn(
        'flex min-h-32 flex-wrap content-start gap-2 rounded-2xl border border-[#2b303b] bg-[#1f232b] p-4',
        className,
      )}
    >
      {tags.map((tag, index) => (
        <span
          key={`${index}-${tag}`}
          className={`group flex items-center gap-1.5 rounded-lg border px-3 py-1 text-xs font-bold transition-colors ${ACCENTS[accentColor]}`}
        >
          {tag}
          <button
            type="button"
            aria-label={`Quitar ${tag}`}
            onClick={() => onTagsChange(tags.filter((_, position) => position !== index))}
            className="opacity-60 hover:opacity-100"
          >
            <X size={12} />
          </button>
        </span>
      ))}
      <input
        value={text}
        aria-label={label}
        onChange={(event) => type(event.target.value)}
        onKeyDown={onKeyDown}
        onBlur={commit}
        placeholder={tags.length === 0 ? placeholder : undefined}
        className="min-w-32 flex-1 bg-transparent py-1 text-sm text-slate-200 outline-none placeholder:text-slate-600"
      />
    </div>
  );
}
