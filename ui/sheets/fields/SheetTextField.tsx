import { useId } from 'react';
import { SHEET_INPUT, SHEET_LABEL } from '../look';

interface SheetTextFieldProps {
  label: string;
  /** Null or absent shows as an empty field. */
  value: string | null | undefined;
  /** Receives the whole new text at every keystroke. */
  onChange: (text: string) => void;
  placeholder?: string;
}

/** A labelled one-line text input of a catalogue sheet. */
export function SheetTextField({ label, value, onChange, placeholder }: SheetTextFieldProps) {
  const id = useId();
  return (
    <div className="flex flex-col gap-2">
      <label htmlFor={id} className={SHEET_LABEL}>
        {label}
      </label>
      <input
        id={id}
        type="text"
        value={value ?? ''}
        placeholder={placeholder}
        onChange={(event) => onChange(event.target.value)}
        className={SHEET_INPUT}
      />
    </div>
  );
}
