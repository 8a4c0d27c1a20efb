// The other versions of one character across a saga: rows with the same name,
// or linked through a parent id.

import type { Character, Novel } from '../../data/types';
import type { CharacterMetadata, CharacterRecord } from './metadata';

const nameKey = (name: unknown) => (typeof name === 'string' ? name.trim().toLowerCase() : '');

/** The parent_id of a candidate's stored metadata; unreadable metadata has none. */
function storedParent(metadata: unknown): unknown {
  try {
    const value = typeof metadata === 'string' ? JSON.parse(metadata || '{}') : metadata;
    return typeof value === 'object' && value !== null ? (value as { parent_id?: unknown }).parent_id : undefined;
  } catch {
    return undefined;
  }
}

/** Versions of the record among the candidates (the record alone when there are none), its own novel's first. */
export function findSagaVersions<T extends CharacterRecord>(
  record: CharacterRecord,
  metadata: Pick<CharacterMetadata, 'parent_id'>,
  candidates: readonly T[],
): T[] {
  const pool = candidates.length > 0 ? candidates : [record as T];
  const key = nameKey(record.name);
  const parent = metadata.parent_id ?? record.id;
  const hasParent = parent !== undefined && parent !== null;
  const versions = pool.filter((candidate) => {
    if (candidate.id === record.id) return true;
    const candidateKey = nameKey(candidate.name);
    if (candidateKey !== '' && candidateKey === key) return true;
    return hasParent && (candidate.id === parent || storedParent(candidate.metadata) === parent);
  });
  const home = (candidate: T) => candidate.novel_id === record.novel_id;
  return [...versions.filter(home), ...versions.filter((candidate) => !home(candidate))];
}

/**
 * "Sincronizar Historia": the biography the record takes from a version (its
 * own when the version has none) and the notice to show.
 */
export function syncFromVersion(
  record: CharacterRecord,
  version: Pick<Character, 'biography' | 'novel_id'>,
  novels: readonly Pick<Novel, 'id' | 'title'>[],
): { biography: CharacterRecord['biography']; message: string } {
  const source = novels.find((novel) => novel.id === version.novel_id)?.title ?? 'la saga';
  return {
    biography: version.biography ? version.biography : record.biography,
    message: `Datos base sincronizados desde ${source}`,
  };
}
