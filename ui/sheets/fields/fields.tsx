// The fields of the catalogue sheets: a labelled text area, a selector that
// keeps a stored value outside its list, and the sheet's card with a heading.

import type { LucideIcon } from 'lucide-react';
import type { CSSProperties, ReactNode } from 'react';
import { SHEET_INPUT, SHEET_LABEL } from '../look';
import { SheetCard } from '../SheetCard';

interface TextProps {
  label: string;
  value: string | undefined | null;
  onChange: (text: string) => void;
  placeholder?: string;
  /** The accent of the focused field (#rrggbb). */
  color: string;
}

const focusStyle = (color: string) => ({ '--field-accent': color }) as CSSProperties;
const FOCUS = 'focus:border-[var(--field-accent)]';

export function AreaField({ label, value, onChange, placeholder, color, rows }: TextProps & { rows: number }) {
  return (
    <label className="flex flex-col gap-2">
      {label && <span className={SHEET_LABEL}>{label}</span>}
      <textarea
        rows={rows}
        value={value ?? ''}
        placeholder={placeholder}
        aria-label={label || placeholder}
        onChange={(event) => onChange(event.target.value)}
        style={focusStyle(color)}
        className={`${SHEET_INPUT} ${FOCUS} resize-y leading-relaxed`}
      />
    </label>
  );
}

/** The options of a selector: a stored value outside the list shows as itself, first. */
export function selectorOptions(options: readonly string[], stored: string | null | undefined): string[] {
  return stored && !options.includes(stored) ? [stored, ...options] : [...options];
}

interface SelectProps {
  label: string;
  options: readonly string[];
  value: string | null | undefined;
  onChange: (value: string) => void;
  className?: string;
  /** With no stored value: an empty first option, instead of showing the first of the list. */
  blank?: boolean;
}

/** The type selector under a sheet's name. */
export const HEADER_SELECT =
  'rounded-lg border border-[#2b303b] bg-[#1f232b] px-2 py-1 text-xs font-bold text-slate-300 outline-none';

/** A selector of texts; a stored value outside the options is shown as itself, never as another option. */
export function ChoiceField({ label, options, value, onChange, className, blank }: SelectProps) {
  const shown = selectorOptions(options, value);
  return (
    <select
      aria-label={label}
      value={blank ? (value ?? '') : value || shown[0]}
      onChange={(event) => onChange(event.target.value)}
      className={className ?? SHEET_INPUT}
    >
      {blank && !value && <option value="" />}
      {shown.map((option) => (
        <option key={option} value={option}>
          {option}
        </option>
      ))}
    </select>
  );
}

/** A selector under its label. */
export function Choice(props: SelectProps) {
  return (
    <label className="flex flex-col gap-2">
      <span className={SHEET_LABEL}>{props.label}</span>
      <ChoiceField {...props} />
    </label>
  );
}

/** The icon colour of a card's heading, by the sheet's accent. */
const HEADING_TONES: Record<string, string> = {
  '#ec4899': 'text-pink-400',
  '#14b8a6': 'text-teal-400',
  '#10b981': 'text-emerald-400',
};

/** A titled card of a catalogue sheet, its fields one under another. */
export function FieldCard({
  title,
  icon,
  color,
  children,
}: {
  title?: string;
  icon?: LucideIcon;
  color: string;
  children: ReactNode;
}) {
  return (
    <SheetCard icon={icon} title={title} iconColor={HEADING_TONES[color]}>
      <div className="flex flex-col gap-5">{children}</div>
    </SheetCard>
  );
}
