// A theme on the document root: the one the host served the page in, and the one chosen since.

import { APP_THEMES, getThemeById, themeVariables, type Theme } from './themes';

/** Sets the six colour variables on the root element's inline style; nothing else. */
export function applyTheme(chosen: Theme, root: HTMLElement = document.documentElement): void {
  for (const [variable, value] of themeVariables(chosen)) root.style.setProperty(variable, value);
}

/**
 * The theme the host put on the page as it served it (the stored one), so that the first frame
 * is drawn in it; the first theme when there is none.
 */
export function servedTheme(root: HTMLElement = document.documentElement): Theme {
  const served = root.dataset.theme;
  return served ? getThemeById(served) : APP_THEMES[0];
}
