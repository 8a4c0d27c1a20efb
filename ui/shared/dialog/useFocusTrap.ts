import type { FocusTrap } from 'focus-trap';
import { useEffect, useRef, type RefObject } from 'react';

// What a dialog focuses when it opens: its first field, else the element marked as its default
// button, else the card itself.
const FIELD = 'input:not([type="hidden"]):not([type="file"]):not([disabled]), textarea:not([disabled]), select';
const DEFAULT = '[data-default]:not([disabled])';

function firstFocus(card: HTMLElement): HTMLElement {
  return card.querySelector<HTMLElement>(FIELD) ?? card.querySelector<HTMLElement>(DEFAULT) ?? card;
}

// The page behind an open dialog does not scroll (the window keeps room for its scroll bar, so
// nothing moves when the bar goes). Counted, for dialogs opened over dialogs.
let heldOpen = 0;
function holdPage(): () => void {
  if (heldOpen++ === 0) document.documentElement.style.overflow = 'hidden';
  return () => {
    if (--heldOpen === 0) document.documentElement.style.overflow = '';
  };
}

/**
 * The trap takes the focus a moment after the dialog appears. A field the user already clicked
 * or typed in by then keeps it: moving the focus would select the first field's text, and the
 * next key pressed would replace it.
 */
function initialFocus(card: HTMLElement): HTMLElement {
  const held = document.activeElement;
  return held instanceof HTMLElement && held !== card && card.contains(held) ? held : firstFocus(card);
}

// The trap's code is fetched with the first dialog, not with the first page.
const loadFocusTrap = () => import('focus-trap').then((module) => module.createFocusTrap);

/**
 * While active, keeps the keyboard focus inside the element of ref: it takes
 * the focus when activated, Tab and Shift+Tab cycle inside it, Escape calls
 * onEscape, and the focus goes back to where it was once it is deactivated. The page behind
 * does not scroll meanwhile.
 * Traps stack: only the newest one answers the keyboard.
 */
export function useFocusTrap(ref: RefObject<HTMLElement | null>, active: boolean, onEscape: () => void): void {
  const escape = useRef(onEscape);
  useEffect(() => {
    escape.current = onEscape;
  });

  useEffect(() => {
    const card = ref.current;
    if (!active || !card) return;
    // Where the focus was when the dialog opened: it goes back there when the dialog closes.
    const opener = document.activeElement instanceof HTMLElement ? document.activeElement : null;
    const releasePage = holdPage();
    let trap: FocusTrap | null = null;
    let closed = false;
    void loadFocusTrap().then((createFocusTrap) => {
      if (closed) return;
      trap = createFocusTrap(card, {
        initialFocus: () => initialFocus(card),
        fallbackFocus: () => card,
        escapeDeactivates: (event) => {
          event.preventDefault();
          escape.current();
          return false;
        },
        // The backdrop closes the dialog through its own click handler.
        allowOutsideClick: true,
        setReturnFocus: () => opener ?? false,
        // Fields are found as the browser lays them out; the test environment lays out nothing.
        tabbableOptions: { displayCheck: 'none' },
      });
      trap.activate();
    });
    return () => {
      closed = true;
      trap?.deactivate();
      releasePage();
    };
  }, [ref, active]);
}
