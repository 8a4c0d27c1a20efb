import { createContext } from 'react';
import type { Theme } from './themes';

export interface ThemeContextValue {
  currentTheme: Theme;
  /** Applies the theme at once and stores the id as given; resolves when the store attempt is over. */
  setTheme: (id: string) => Promise<void>;
}

export const ThemeContext = createContext<ThemeContextValue | null>(null);
