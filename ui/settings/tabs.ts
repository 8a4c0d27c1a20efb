// The settings page's tabs and how the address's tab value picks one.

export type SettingsTab = 'profile' | 'system' | 'ai' | 'visual';

export const SETTINGS_TABS: readonly { id: SettingsTab; label: string }[] = [
  { id: 'profile', label: 'Perfil' },
  { id: 'system', label: 'Sistema y Datos' },
  { id: 'ai', label: 'Laboratorio IA' },
  { id: 'visual', label: 'Aspecto Visual' },
];

/** The tab the page opens on: the query's tab value, or 'profile' when it has none (or an empty one). */
export function initialTab(queryTab: string | null): string {
  return queryTab || 'profile';
}

/** The tab whose content shows: a value that names none of the first three shows the visual tab. */
export function shownTab(tab: string): SettingsTab {
  return tab === 'profile' || tab === 'system' || tab === 'ai' ? tab : 'visual';
}
