import { SHEET_INPUT, SHEET_LABEL } from '../../../sheets';

interface ChoiceProps {
  label: string;
  value: string | null | undefined;
  choices: readonly string[];
  onChange: (value: string) => void;
  className?: string;
  style?: React.CSSProperties;
}

/** A labelled selector of texts; a stored value outside the choices is shown as itself, never as another choice. */
export function Choice({ label, value, choices, onChange, className, style }: ChoiceProps) {
  const shown = value && !choices.includes(value) ? [value, ...choices] : choices;
  return (
    <label className="flex flex-col gap-2">
      <span className={SHEET_LABEL}>{label}</span>
      <select
        aria-label={label}
        value={value ?? ''}
        onChange={(event) => onChange(event.target.value)}
        className={className ?? SHEET_INPUT}
        style={style}
      >
        {!value && <option value="" />}
        {shown.map((choice) => (
          <option key={choice} value={choice}>
            {choice}
          </option>
        ))}
      </select>
    </label>
  );
}
