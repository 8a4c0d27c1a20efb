import { useCallback, useEffect, useState } from 'react';

const inFullscreen = () => document.fullscreenElement !== null && document.fullscreenElement !== undefined;

/**
 * The document's full-screen state, followed however it changes (the button,
 * the Escape key, the window manager). Entering puts the whole document in
 * full screen and the board covers it: the dialogs the board opens (the
 * connection's name, the diagnosis) stay visible above it, which they would
 * not be with only the board's frame in full screen.
 */
export function useFullscreen(): { fullscreen: boolean; toggle: () => void } {
  const [fullscreen, setFullscreen] = useState(inFullscreen);

  useEffect(() => {
    const follow = () => setFullscreen(inFullscreen());
    document.addEventListener('fullscreenchange', follow);
    return () => document.removeEventListener('fullscreenchange', follow);
  }, []);

  const toggle = useCallback(() => {
    const request = inFullscreen() ? document.exitFullscreen() : document.documentElement.requestFullscreen();
    void request.catch(() => setFullscreen(inFullscreen()));
  }, []);

  return { fullscreen, toggle };
}
