import { X } from 'lucide-react';
import { AnimatePresence, m } from 'motion/react';
import { useRef, type KeyboardEvent, type ReactNode } from 'react';
import { createPortal } from 'react-dom';
import { cn } from '../cn';
import { useFocusTrap } from './useFocusTrap';

interface DialogShellProps {
  isOpen: boolean;
  onClose: () => void;
  /** Accessible name of the dialog. */
  label: string;
  /** Kept in view above the body: the dialog's title. */
  header?: ReactNode;
  /** The body, which scrolls when the window is too low for it. */
  children: ReactNode;
  /** Kept in view below the body: the dialog's buttons. */
  footer?: ReactNode;
  /** Prompt style: black backdrop and a smaller scale-in. */
  prompt?: boolean;
  cardClassName?: string;
  bodyClassName?: string;
  /** Colour of the backdrop in place of the usual one. */
  backdrop?: string;
}

// Fields in which Enter presses the dialog's default button. A text area takes Enter as a new
// line; a field inside a form leaves it to the form's own submit.
const ENTER_FIELDS = new Set(['text', 'search', 'email', 'url', 'tel', 'number', 'password', '']);

/**
 * The common dialog form: a fixed full-window layer with a dimmed, blurred backdrop and a centred
 * card, drawn at the end of the document above the page, its sheets and full-window boards (a
 * dialog opened from another, or from a sheet, lies above it; only the toasts lie higher). The
 * card that fades and scales in while rising. The card never grows past the window: its header
 * and footer stay in view and the body between them scrolls (the wheel never reaches the page
 * behind, which does not scroll while a dialog is open). The backdrop and the card's x close the
 * dialog without any action. While open, the dialog holds the keyboard focus (on its first field,
 * else its default button, marked data-default), Escape closes it, Enter in a one-line field
 * presses the default button, and the focus goes back to what opened it. A destructive
 * confirmation marks "Cancelar" as its default.
 */
export function DialogShell({
  isOpen,
  onClose,
  label,
  header,
  children,
  footer,
  prompt = false,
  cardClassName,
  bodyClassName,
  backdrop,
}: DialogShellProps) {
  const hidden = { opacity: 0, scale: prompt ? 0.95 : 0.9, y: 20 };
  const card = useRef<HTMLDivElement>(null);
  useFocusTrap(card, isOpen, onClose);
  const onKeyDown = (event: KeyboardEvent) => {
    if (event.key !== 'Enter' || event.defaultPrevented || event.nativeEvent.isComposing) return;
    const target = event.target;
    // Enter presses a dialog's button at once, with the key's default held back: the focus goes
    // back to the opener as the dialog closes, and the rest of the key press must not reach it.
    if (target instanceof HTMLButtonElement) {
      event.preventDefault();
      target.click();
      return;
    }
    if (!(target instanceof HTMLInputElement) || target.form || !ENTER_FIELDS.has(target.type)) return;
    const chosen = card.current?.querySelector<HTMLElement>('[data-default]:not([disabled])');
    if (!chosen) return;
    event.preventDefault();
    chosen.click();
  };
  return createPortal(
    <AnimatePresence>
      {isOpen && (
        <m.div
          className="fixed inset-0 z-[99999] flex items-center justify-center p-4"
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
            onKeyDown={onKeyDown}
            role="dialog"
            aria-modal="true"
            aria-label={label}
            initial={hidden}
            animate={{ opacity: 1, scale: 1, y: 0 }}
            exit={hidden}
            transition={{ duration: 0.2 }}
            className={cn(
              'relative flex max-h-full w-full max-w-md flex-col overflow-hidden rounded-[2rem] border border-glass-border bg-background shadow-2xl outline-none',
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
            {header && (
              <div data-dialog-part="header" className="shrink-0">
                {header}
              </div>
            )}
            <div
              data-testid="dialog-body"
              className={cn('min-h-0 flex-1 overflow-y-auto overscroll-contain', bodyClassName)}
            >
              {children}
            </div>
            {footer && (
              <div data-dialog-part="footer" className="shrink-0">
                {footer}
              </div>
            )}
          </m.div>
        </m.div>
      )}
    </AnimatePresence>,
    document.body,
  );
}
