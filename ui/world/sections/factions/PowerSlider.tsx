import type { LucideIcon } from 'lucide-react';
import { RangeInput } from '../../../shared/RangeInput';

interface PowerSliderProps {
  label: string;
  value: number;
  onChange: (value: number) => void;
  icon: LucideIcon;
  color: string;
}

/** One power of a faction, 0 to 10, over a bar filled in the faction's colour. */
export function PowerSlider({ label, value, onChange, icon: Icon, color }: PowerSliderProps) {
  return (
    <label className="flex flex-col gap-2">
      <span className="flex items-center justify-between text-xs font-bold">
        <span className="flex items-center gap-2" style={{ color }}>
          <Icon size={14} /> {label}
        </span>
        <span className="text-slate-400">{value}/ 10</span>
      </span>
      <span className="relative flex h-2 items-center">
        <span className="absolute inset-0 overflow-hidden rounded-full bg-white/5">
          <span
            className="block h-full rounded-full"
            style={{ width: `${10 * value}%`, backgroundColor: color, boxShadow: `0 0 10px ${color}40` }}
          />
        </span>
        <RangeInput
          label={label}
          min={0}
          max={10}
          value={value}
          onChange={onChange}
          className="relative w-full cursor-pointer opacity-0"
        />
      </span>
    </label>
  );
}
