import { useEffect, useRef } from 'react';

// Escape closes the newest open thing that listens for it: menus, focus mode, zen mode. Dialogs
// answer Escape themselves (useFocusTrap) before it gets here.
const listeners: Array<{ current: () => void }> = [];

function onKeyDown(event: KeyboardEvent): void {
  if (event.key !== 'Escape' || event.defaultPrevented) return;
  const newest = listeners[listeners.length - 1];
  if (!newest) return;
  event.preventDefault();
  newest.current();
}

/** While active, Escape calls onEscape unless something opened later (or a dialog) takes it first. */
export function useEscape(onEscape: () => void, active = true): void {
  const latest = useRef(onEscape);
  useEffect(() => {
    latest.current = onEscape;
  });
  useEffect(() => {
    if (!active) return;
    if (listeners.length === 0) window.addEventListener('keydown', onKeyDown);
    listeners.push(latest);
    return () => {
      listeners.splice(listeners.lastIndexOf(latest), 1);
      if (listeners.length === 0) window.removeEventListener('keydown', onKeyDown);
    };
  }, [active]);
}
