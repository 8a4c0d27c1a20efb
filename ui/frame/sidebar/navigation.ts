import { Book, Globe, LayoutDashboard, Settings, Users, type LucideIcon } from 'lucide-react';

export interface NavEntry {
  label: string;
  path: string;
  icon: LucideIcon;
}

/** The sidebar's entries in display order. */
export const NAV_ENTRIES: readonly NavEntry[] = [
  { label: 'Dashboard', path: '/', icon: LayoutDashboard },
  { label: 'Mis Novelas', path: '/novelas', icon: Book },
  { label: 'Personajes', path: '/personajes', icon: Users },
  { label: 'Worldbuilding', path: '/worldbuilding', icon: Globe },
  { label: 'Ajustes', path: '/settings', icon: Settings },
];

/** An entry is active on its own path and, except "/", on every path that begins with it. */
export function isActiveEntry(entryPath: string, currentPath: string): boolean {
  return currentPath === entryPath || (entryPath !== '/' && currentPath.startsWith(entryPath));
}

/** The version as the sidebar shows it: unchanged when it contains "rc", else with "-rc1" appended. */
export function versionLabel(version: string): string {
  return version.includes('rc') ? version : `${version}-rc1`;
}

/** The author's initials: the first two characters of the name in capitals, or "QM" without a name. */
export function authorInitials(name: string | null | undefined): string {
  return name ? Array.from(name).slice(0, 2).join('').toUpperCase() : 'QM';
}
