import { X } from 'lucide-react';
import { AnimatePresence, m } from 'motion/react';
import { useRef, type KeyboardEvent, type ReactNode } from 'react';
import { cn } from '../cn';
import { useFocusTrap } from './useFocusTrap';

interface DialogShellProps {
  isOpen: boolean;
  onClose: () => void;
  /** Accessible name of the dialog. */
  label: string;
  /** Stacking layer of the whole dialog, such as z-100. */
  layer: string;
  children: ReactNode;
  /** Prompt style: black backdrop and a smaller scale-in. */
  prompt?: boolean;
  cardClassName?: string;
  /** Colour of the backdrop in place of the usual one. */
  backdrop?: string;
}

/**
 * The common dialog form: a fixed full-window layer with a dimmed, blurred
 * backdrop and a centred card that fades and scales in while rising. The
 * backdrop and the card's x close the dialog without any action. While open,
 * the dialog holds the keyboard focus (on its first field, else its primary
 * button), Escape closes it, and the focus goes back to what opened it.
 */
export function DialogShell({
  isOpen,
  onClose,
  label,
  layer,
  children,
  prompt = false,
  cardClassName,
  backdrop,
}: DialogShellProps) {
  const hidden = { opacity: 0, scale: prompt ? 0.95 : 0.9, y: 20 };
  const card = useRef<HTMLDivElement>(null);
  useFocusTrap(card, isOpen, onClose);
  // Enter presses a dialog's button at once, with the key's default held back: the focus goes
  // back to the opener as the dialog closes, and the rest of the key press must not reach it.
  const pressOnEnter = (event: KeyboardEvent) => {
    if (event.key !== 'Enter' || !(event.target instanceof HTMLButtonElement)) return;
    event.preventDefault();
    event.target.click();
  };
  return (
    <AnimatePresence>
      {isOpen && (
        <m.div
          className={cn('fixed inset-0 flex items-center justify-center p-4', layer)}
          initial={{ opacity: 1 }}
          exit={{ opacity: 1 }}
        >
          <m.div
            data-testid="dialog-backdrop"
            className={cn(
              'frosted absolute inset-0 backdrop-blur-sm',
              backdrop ?? (prompt ? 'bg-black/60' : 'bg-background/80'),
            )}
            initial={{ opacity: 0 }}
            animate={{ opacity: 1 }}
            exit={{ opacity: 0 }}
            onClick={onClose}
          />
          <m.div
            ref={card}
            tabIndex={-1}
            onKeyDown={pressOnEnter}
            role="dialog"
            aria-modal="true"
            aria-label={label}
            initial={hidden}
            animate={{ opacity: 1, scale: 1, y: 0 }}
            exit={hidden}
            transition={{ duration: 0.2 }}
            className={cn(
              'relative w-full max-w-md overflow-hidden rounded-[2rem] border border-glass-border bg-background shadow-2xl outline-none',
              cardClassName,
            )}
          >
            <button
              type="button"
              aria-label="Cerrar"
              onClick={onClose}
              className="absolute top-5 right-5 z-10 rounded-full p-2 text-text-primary/40 transition-colors hover:bg-white/5 hover:text-white"
            >
              <X size={18} />
            </button>
            {children}
          </m.div>
        </m.div>
      )}
    </AnimatePresence>
  );
}
