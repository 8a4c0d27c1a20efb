import { Trash2 } from 'lucide-react';
import type { KeyboardEvent, ReactNode } from 'react';
import { cn } from './cn';

/**
 * Props that make a card act as one button: a click, or Enter or Space on the
 * card itself (not on a control inside it), opens it.
 */
export function openingCardProps(label: string, onOpen: () => void) {
  return {
    role: 'button',
    tabIndex: 0,
    'aria-label': label,
    onClick: onOpen,
    onKeyDown: (event: KeyboardEvent<HTMLElement>) => {
      if (event.target === event.currentTarget && (event.key === 'Enter' || event.key === ' ')) {
        event.preventDefault();
        onOpen();
      }
    },
  } as const;
}

interface CardIconButtonProps {
  label: string;
  onClick: () => void;
  className?: string;
  children: ReactNode;
}

/** A small labelled button inside an opening card: its click does not open the card. */
export function CardIconButton({ label, onClick, className, children }: CardIconButtonProps) {
  return (
    <button
      type="button"
      aria-label={label}
      title={label}
      onClick={(event) => {
        event.stopPropagation();
        onClick();
      }}
      className={cn('rounded-lg p-2 text-text-primary/30 transition-all', className)}
    >
      {children}
    </button>
  );
}

/** The delete button of an opening card; with revealOnHover it shows while the card is hovered or it has focus. */
export function CardDeleteButton({
  label,
  onClick,
  revealOnHover = false,
}: {
  label: string;
  onClick: () => void;
  revealOnHover?: boolean;
}) {
  return (
    <CardIconButton
      label={label}
      onClick={onClick}
      className={cn(
        'hover:bg-red-500/10 hover:text-red-400',
        revealOnHover && 'opacity-0 group-hover:opacity-100 focus-visible:opacity-100',
      )}
    >
      <Trash2 size={16} />
    </CardIconButton>
  );
}
