import { useEffect, useLayoutEffect, useRef } from 'react';
import { useLocation, useNavigationType } from 'react-router';

// How far each visited entry of the history was scrolled, by its key.
const scrolled = new Map<string, number>();
let shownKey: string | null = null;

/** How long a restored position waits for the page's content to grow tall enough. */
const RESTORE_WAIT_MS = 2000;

/**
 * A page reached by a link or a button opens at its top; back and forward return to where the
 * entry was left, once its content is tall enough again. Changing only the query of the same
 * page in place (a replaced address) keeps the position.
 */
export function useScrollOnNavigation(): void {
  const location = useLocation();
  const navigation = useNavigationType();
  const shownPath = useRef<string | null>(null);

  useEffect(() => {
    window.history.scrollRestoration = 'manual';
    const remember = () => {
      if (shownKey !== null) scrolled.set(shownKey, window.scrollY);
    };
    window.addEventListener('scroll', remember, { passive: true });
    return () => window.removeEventListener('scroll', remember);
  }, []);

  // Runs before the browser reports the scroll that the page change itself causes, so that
  // report is counted for the entry now shown, never for the one left.
  useLayoutEffect(() => {
    shownKey = location.key;
    const samePage = shownPath.current === location.pathname;
    shownPath.current = location.pathname;
    if (navigation === 'POP') return restore(scrolled.get(location.key) ?? 0);
    if (navigation === 'PUSH' || !samePage) window.scrollTo(0, 0);
    return undefined;
    // Decided once per entry shown: every navigation comes with a new key.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [location.key]);
}

/** Scrolls back to top, retrying while the page is still too short for it; the user's own scrolling ends it. */
function restore(top: number): () => void {
  window.scrollTo(0, top);
  if (top === 0 || window.scrollY >= top - 1) return () => {};
  const stop = () => {
    observer.disconnect();
    clearTimeout(timer);
    for (const event of USER_SCROLL) window.removeEventListener(event, stop);
  };
  const observer = new ResizeObserver(() => {
    window.scrollTo(0, top);
    if (window.scrollY >= top - 1) stop();
  });
  observer.observe(document.body);
  const timer = setTimeout(stop, RESTORE_WAIT_MS);
  for (const event of USER_SCROLL) window.addEventListener(event, stop, { passive: true });
  return stop;
}

const USER_SCROLL = ['wheel', 'touchstart', 'keydown', 'mousedown'] as const;
