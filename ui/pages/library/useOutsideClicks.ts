import { useEffect, useRef } from 'react';

/** A menu's close rule: clicks whose target lies outside every element matching selector call close. */
export type OutsideClickRule = readonly [selector: string, close: () => void];

const inside = (target: EventTarget | null, selector: string) =>
  target instanceof Element && target.closest(selector) !== null;

/**
 * One click listener on the window for the component's life, applying every
 * rule to every click. Clicks stopped before they reach the window close nothing.
 */
export function useOutsideClicks(rules: readonly OutsideClickRule[]) {
  const latest = useRef(rules);
  latest.current = rules;
  useEffect(() => {
    const onClick = (event: MouseEvent) => {
      for (const [selector, close] of latest.current) if (!inside(event.target, selector)) close();
    };
    window.addEventListener('click', onClick);
    return () => window.removeEventListener('click', onClick);
  }, []);
}
