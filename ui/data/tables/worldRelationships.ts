// Relations of the world connection graph (text ids): the links of a set of
// novels, and storing them back as one all-or-nothing unit. Outside the host
// the links are kept in local storage under their own key.

import { readValue, writeValue } from '../mockStorage/records';
import { withStore } from '../store';
import type { WorldRelationship } from '../types';

/** The local-storage key of the links outside the host. */
export const RELATIONSHIPS_BACKUP = 'world_relationships_backup';

const placeholders = (count: number) => Array.from({ length: count }, (_, i) => `$${i + 1}`).join(',');

const storedLinks = (): WorldRelationship[] => {
  const list = readValue<unknown>(RELATIONSHIPS_BACKUP, []);
  return Array.isArray(list) ? (list as WorldRelationship[]) : [];
};

/** The links of the novels. */
export function selectWorldRelationships(novelIds: readonly number[]): Promise<WorldRelationship[]> {
  if (novelIds.length === 0) return Promise.resolve([]);
  return withStore(
    (db) =>
      db.select<WorldRelationship>(
        `SELECT * FROM world_relationships WHERE novel_id IN (${placeholders(novelIds.length)})`,
        novelIds,
      ),
    () => storedLinks().filter((link) => novelIds.includes(link.novel_id)),
  );
}

/**
 * Replaces the links of the novels by the given ones, whole or not at all;
 * links of other novels stay as they are.
 */
export function replaceWorldRelationships(
  novelIds: readonly number[],
  links: readonly WorldRelationship[],
): Promise<void> {
  const rows = links.map(({ id, novel_id, source, target, label }) => ({ id, novel_id, source, target, label }));
  return withStore(
    async (db) => {
      await db.executeBatch([
        {
          query: `DELETE FROM world_relationships WHERE novel_id IN (${placeholders(novelIds.length)})`,
          values: novelIds,
        },
        ...rows.map((row) => ({
          query: 'INSERT INTO world_relationships (id, novel_id, source, target, label) VALUES (?, ?, ?, ?, ?)',
          values: [row.id, row.novel_id, row.source, row.target, row.label],
        })),
      ]);
    },
    () =>
      writeValue(RELATIONSHIPS_BACKUP, [...storedLinks().filter((link) => !novelIds.includes(link.novel_id)), ...rows]),
  );
}
