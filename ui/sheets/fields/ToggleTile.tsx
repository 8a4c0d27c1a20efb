import { Check } from 'lucide-react';
import type { CSSProperties } from 'react';
import { cn } from '../../shared/cn';

interface ToggleTileProps {
  name: string;
  type?: string | null;
  on: boolean;
  onToggle: () => void;
  /** The tile's shape and its look when chosen. */
  className: string;
  chosenClassName: string;
  /** The check mark's size and colour. */
  checkSize: number;
  checkClassName?: string;
  checkStyle?: CSSProperties;
}

/** One entry of a grid of linkable records: its name and type, pressed when chosen, a check mark then. */
export function ToggleTile(props: ToggleTileProps) {
  return (
    <button
      type="button"
      aria-pressed={props.on}
      onClick={props.onToggle}
      className={cn(
        'flex items-center justify-between text-left',
        props.className,
        props.on ? props.chosenClassName : 'border-[#2b303b] hover:border-white/20',
      )}
    >
      <span className="min-w-0">
        <span className="block truncate text-sm font-bold text-white">{props.name}</span>
        <span className="block truncate text-xs text-slate-500">{props.type}</span>
      </span>
      {props.on && <Check size={props.checkSize} className={props.checkClassName} style={props.checkStyle} />}
    </button>
  );
}
