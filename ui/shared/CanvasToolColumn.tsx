// The column of tool buttons beside a canvas (zoom, fit, layout, full screen,
// save): icon buttons named by their label, for the pointer's tip and for
// screen readers. Each canvas places the column and gives it its look.

import type { LucideIcon } from 'lucide-react';

export interface CanvasTool {
  label: string;
  icon: LucideIcon;
  onClick: () => void;
  disabled?: boolean;
}

interface CanvasToolColumnProps {
  tools: readonly CanvasTool[];
  /** The column's place and frame. */
  className: string;
  buttonClassName: string;
  iconSize: number;
}

export function CanvasToolColumn({ tools, className, buttonClassName, iconSize }: CanvasToolColumnProps) {
  return (
    <div className={className}>
      {/* By place, not label: a button whose label changes (full screen on and off) keeps its focus. */}
      {tools.map(({ label, icon: Icon, onClick, disabled }, place) => (
        <button
          key={place}
          type="button"
          title={label}
          aria-label={label}
          disabled={disabled}
          onClick={onClick}
          className={buttonClassName}
        >
          <Icon size={iconSize} />
        </button>
      ))}
    </div>
  );
}
