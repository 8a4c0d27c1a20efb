import { readNovelIdList } from '../../data/sagaScope';
import type { Character } from '../../data/types';

/** The novels whose characters the panel lists: the given ones, else the home novel alone. */
export const castScope = (novelId: number, activeNovelIds: readonly number[]): number[] =>
  activeNovelIds.length > 0 ? [...activeNovelIds] : [novelId];

/** "Sincronizado" for a character linked to at least one further novel, else "Local". */
export const syncLabel = (character: Pick<Character, 'secondary_novels'>): string =>
  readNovelIdList(character.secondary_novels).length > 0 ? 'Sincronizado' : 'Local';

/** Characters whose name contains the text, ignoring case. */
export function matchingName<T extends { name: string }>(list: readonly T[], search: string): T[] {
  const needle = search.trim().toLowerCase();
  return needle ? list.filter((row) => row.name.toLowerCase().includes(needle)) : [...list];
}
