import type { LucideIcon } from 'lucide-react';
import type { ReactNode } from 'react';
import { SHEET_INPUT, SHEET_LABEL } from '../look';
import { cn } from '../../shared/cn';

/** A field's small capital label, after its icon. */
export function FieldLabel({ label, icon: Icon }: { label: string; icon?: LucideIcon }) {
  return (
    <span className={cn(SHEET_LABEL, 'flex items-center gap-2')}>
      {Icon && <Icon size={12} />}
      {label}
    </span>
  );
}

/** A label over its field. */
export function LabeledField({ label, icon, children }: { label: string; icon?: LucideIcon; children: ReactNode }) {
  return (
    <label className="flex flex-col gap-2">
      <FieldLabel label={label} icon={icon} />
      {children}
    </label>
  );
}

interface TextAreaFieldProps {
  label?: string;
  icon?: LucideIcon;
  value: string | null | undefined;
  onChange: (text: string) => void;
  placeholder: string;
  rows: number;
}

/** A text area, labelled when a label is given. */
export function TextAreaField({ label, icon, value, onChange, placeholder, rows }: TextAreaFieldProps) {
  const area = (
    <textarea
      aria-label={label ? undefined : placeholder}
      value={value ?? ''}
      rows={rows}
      placeholder={placeholder}
      onChange={(event) => onChange(event.target.value)}
      className={cn(SHEET_INPUT, 'resize-y leading-relaxed')}
    />
  );
  return label ? (
    <LabeledField label={label} icon={icon}>
      {area}
    </LabeledField>
  ) : (
    area
  );
}

interface OptionFieldProps {
  label: string;
  value: string;
  onChange: (value: string) => void;
  /** Stored value and shown label. */
  options: ReadonlyArray<readonly [string, string]>;
}

/** A labelled selector of stored values, each shown by its own label. */
export function OptionField({ label, value, onChange, options }: OptionFieldProps) {
  return (
    <LabeledField label={label}>
      <select value={value} onChange={(event) => onChange(event.target.value)} className={SHEET_INPUT}>
        {options.map(([stored, shown]) => (
          <option key={stored} value={stored}>
            {shown}
          </option>
        ))}
      </select>
    </LabeledField>
  );
}

/** The options of a choice of rows by id, after the "none" option (stored as the empty value). */
export const rowOptions = (
  none: string,
  rows: readonly { id: number; name: string }[] | undefined,
): Array<readonly [string, string]> => [['', none], ...(rows ?? []).map((row) => [String(row.id), row.name] as const)];

/** The id a choice of rows stores: a number, or null for the "none" option. */
export const chosenId = (value: string): number | null => (value === '' ? null : Number(value));

export const idValue = (id: number | null | undefined): string => (id == null ? '' : String(id));
