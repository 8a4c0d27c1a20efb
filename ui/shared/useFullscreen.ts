import { useCallback, useEffect, useState, type RefObject } from 'react';

/**
 * Full-screen state of the document, or of one element when target is given,
 * followed however it changes (the button, the Escape key, the window
 * manager). Without a target the whole document goes full screen and the
 * caller covers it itself, so dialogs drawn elsewhere on the page stay
 * visible; with one, the element alone fills the screen. A refusal is ignored.
 */
export function useFullscreen(target?: RefObject<Element | null>): { fullscreen: boolean; toggle: () => void } {
  const inFullscreen = useCallback(() => {
    const element = document.fullscreenElement ?? null;
    return target ? element !== null && element === target.current : element !== null;
  }, [target]);
  const [fullscreen, setFullscreen] = useState(inFullscreen);

  useEffect(() => {
    const follow = () => setFullscreen(inFullscreen());
    document.addEventListener('fullscreenchange', follow);
    return () => document.removeEventListener('fullscreenchange', follow);
  }, [inFullscreen]);

  const toggle = useCallback(() => {
    const element = target ? target.current : document.documentElement;
    if (!element && !inFullscreen()) return;
    const request = inFullscreen() ? document.exitFullscreen() : element!.requestFullscreen();
    void request.catch(() => setFullscreen(inFullscreen()));
  }, [target, inFullscreen]);

  return { fullscreen, toggle };
}
