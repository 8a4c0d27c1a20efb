import { useEffect, useRef, type RefObject } from 'react';

/**
 * While active, a mouse press anywhere outside the element calls onOutside.
 * The listener runs in the capture phase: the canvas stops presses on its
 * pane from travelling further, and a press there must still close a menu.
 */
export function useOutsidePress(ref: RefObject<HTMLElement | null>, onOutside: () => void, active: boolean): void {
  const latest = useRef(onOutside);
  useEffect(() => {
    latest.current = onOutside;
  });
  useEffect(() => {
    if (!active) return;
    const onPress = (event: MouseEvent) => {
      const element = ref.current;
      if (element && event.target instanceof Node && !element.contains(event.target)) latest.current();
    };
    window.addEventListener('mousedown', onPress, true);
    return () => window.removeEventListener('mousedown', onPress, true);
  }, [ref, active]);
}
