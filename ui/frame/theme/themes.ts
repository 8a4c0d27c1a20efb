// The seven colour themes and the colour variables each sets (read by the page build as well,
// so nothing here touches the document: see rootTheme.ts).

export type ThemeId =
  | 'quillmere-azure'
  | 'midnight-nebula'
  | 'cyber-bloom'
  | 'jade-sanctuary'
  | 'crimson-vanguard'
  | 'solar-flare'
  | 'iron-slate';

export interface ThemeColors {
  brand: string;
  background: string;
  surface: string;
  text: string;
  glassBorder: string;
  selection: string;
}

export interface Theme {
  id: ThemeId;
  name: string;
  colors: ThemeColors;
}

function theme(
  id: ThemeId,
  name: string,
  brand: string,
  rgb: string,
  background: string,
  surface: string,
  text: string,
): Theme {
  return {
    id,
    name,
    colors: {
      brand,
      background,
      surface,
      text,
      glassBorder: `rgba(${rgb}, 0.15)`,
      selection: `rgba(${rgb}, 0.3)`,
    },
  };
}

/** In display order; the first one is also the fallback. */
export const APP_THEMES: readonly [Theme, ...Theme[]] = [
  theme('quillmere-azure', 'Quillmere Azure', '#2196F3', '33, 150, 243', '#0f1115', '#1a1d23', '#F2F4F8'),
  theme('midnight-nebula', 'Midnight Nebula', '#a855f7', '168, 85, 247', '#0d0b14', '#161221', '#f5f3ff'),
  theme('cyber-bloom', 'Cyber Bloom', '#ec4899', '236, 72, 153', '#130910', '#1f111b', '#fdf2f8'),
  theme('jade-sanctuary', 'Jade Sanctuary', '#10b981', '16, 185, 129', '#08100d', '#0e1a15', '#ecfdf5'),
  theme('crimson-vanguard', 'Crimson Vanguard', '#ef4444', '239, 68, 68', '#100a0a', '#1a1212', '#fef2f2'),
  theme('solar-flare', 'Solar Flare', '#f59e0b', '245, 158, 11', '#0f0d0a', '#1a1611', '#fffbeb'),
  theme('iron-slate', 'Iron Slate', '#94a3b8', '148, 163, 184', '#0f1115', '#1e293b', '#f8fafc'),
];

/** The theme with that id, else the first theme (so the column default 'dark' gives the first). */
export function getThemeById(id: string): Theme {
  return APP_THEMES.find((candidate) => candidate.id === id) ?? APP_THEMES[0];
}

const VARIABLES: readonly (readonly [keyof ThemeColors, string])[] = [
  ['brand', '--brand'],
  ['background', '--background'],
  ['surface', '--surface-low'],
  ['text', '--text-primary'],
  ['glassBorder', '--glass-border'],
  ['selection', '--selection'],
];

/** The six colour variables of the document root as the theme sets them, in the order they are set. */
export function themeVariables(chosen: Theme): [variable: string, value: string][] {
  return VARIABLES.map(([color, variable]) => [variable, chosen.colors[color]]);
}
