import type { CSSProperties } from 'react';

interface RangeInputProps {
  min: number;
  max: number;
  value: number;
  /** Receives the chosen whole number. */
  onChange: (value: number) => void;
  /** The accessible name, where no label around the slider gives one. */
  label?: string;
  className?: string;
  style?: CSSProperties;
}

/** A slider over the whole numbers from min to max. */
export function RangeInput({ min, max, value, onChange, label, className, style }: RangeInputProps) {
  return (
    <input
      type="range"
      aria-label={label}
      min={min}
      max={max}
      step={1}
      value={value}
      onChange={(event) => onChange(Math.round(Number(event.target.value)))}
      className={className}
      style={style}
    />
  );
}
