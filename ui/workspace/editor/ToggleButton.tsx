import type { ReactNode } from 'react';
import { cn } from '../../shared/cn';

interface ToggleButtonProps {
  title: string;
  active?: boolean;
  onClick: () => void;
  /** Size and shape. */
  className: string;
  /** Look while active. */
  activeClassName: string;
  /** Keep the editor's selection while the button is pressed. */
  keepSelection?: boolean;
  children: ReactNode;
}

/** A small icon button with a tooltip, highlighted while its state is on. */
export function ToggleButton({
  title,
  active = false,
  onClick,
  className,
  activeClassName,
  keepSelection,
  children,
}: ToggleButtonProps) {
  return (
    <button
      type="button"
      title={title}
      aria-label={title}
      aria-pressed={active}
      onMouseDown={keepSelection ? (event) => event.preventDefault() : undefined}
      onClick={onClick}
      className={cn(
        'flex items-center justify-center transition-colors',
        className,
        active ? activeClassName : 'text-text-primary/50 hover:bg-white/5 hover:text-white',
      )}
    >
      {children}
    </button>
  );
}
