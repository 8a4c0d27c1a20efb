import { useCallback, useEffect, useMemo, useRef, useState, type ReactNode } from 'react';
import { selectTheme, updateTheme } from '../../data/tables/settings';
import { ThemeContext } from './ThemeContext';
import { applyTheme, servedTheme } from './rootTheme';
import { getThemeById, type Theme } from './themes';
import { logFailure } from '../../data/failure';

/**
 * Provides the current theme. The host serves each page with the stored theme
 * already on its root element, so the first frame is drawn in it; the stored
 * theme is still read once on mount and applied when there is one. Without a
 * stored theme (and always outside the host) the style sheet's default colours
 * stay while currentTheme names the first theme.
 */
export function ThemeProvider({ children }: { children: ReactNode }) {
  const [currentTheme, setCurrentTheme] = useState<Theme>(servedTheme);
  // A theme picked while the stored one is still being read wins over the read.
  const picked = useRef(false);

  useEffect(() => {
    let mounted = true;
    selectTheme().then(
      (stored) => {
        if (!mounted || picked.current || !stored) return;
        const loaded = getThemeById(stored);
        setCurrentTheme(loaded);
        applyTheme(loaded);
      },
      (error: unknown) => logFailure('Error loading theme settings:', error),
    );
    return () => {
      mounted = false;
    };
  }, []);

  const setTheme = useCallback(async (id: string) => {
    picked.current = true;
    const chosen = getThemeById(id);
    setCurrentTheme(chosen);
    applyTheme(chosen);
    try {
      await updateTheme(id);
    } catch (error) {
      logFailure('Error saving theme settings:', error);
    }
  }, []);

  const value = useMemo(() => ({ currentTheme, setTheme }), [currentTheme, setTheme]);
  return <ThemeContext.Provider value={value}>{children}</ThemeContext.Provider>;
}
