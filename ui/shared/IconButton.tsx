import type { ReactNode } from 'react';

interface IconButtonProps {
  /** The tooltip and the accessible name. */
  label: string;
  onClick: () => void;
  className: string;
  children: ReactNode;
}

/** A button that shows only an icon; its label is the tooltip and the name read out. */
export function IconButton({ label, onClick, className, children }: IconButtonProps) {
  return (
    <button type="button" title={label} aria-label={label} onClick={onClick} className={className}>
      {children}
    </button>
  );
}
