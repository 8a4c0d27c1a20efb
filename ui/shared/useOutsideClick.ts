import { useEffect, useRef, type RefObject } from 'react';

/**
 * While active, a click anywhere outside the element of ref calls onOutside.
 * The listener sits on the window: a click that a handler stops on its way
 * there (a card's own menu button, say) closes nothing.
 */
export function useOutsideClick(ref: RefObject<HTMLElement | null>, onOutside: () => void, active = true): void {
  const latest = useRef(onOutside);
  useEffect(() => {
    latest.current = onOutside;
  });
  useEffect(() => {
    if (!active) return;
    const onClick = (event: MouseEvent) => {
      const element = ref.current;
      if (element && event.target instanceof Node && !element.contains(event.target)) latest.current();
    };
    window.addEventListener('click', onClick);
    return () => window.removeEventListener('click', onClick);
  }, [ref, active]);
}
