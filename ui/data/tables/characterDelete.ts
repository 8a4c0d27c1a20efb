// Deleting a character with what names it elsewhere: other characters'
// relationship entries that point at it and the items it owns. A later
// character must never inherit them, and no view must show a deleted owner.

import { mockStorage } from '../mockStorage';
import type { SqlStatement } from '../connection';
import { withStore } from '../store';
import type { Character } from '../types';
import { isRecord } from '../jsonColumns';
import { deleteStatement, updateStatement } from './columns';
import { metadataObject, type MetadataObject } from './metadataRows';
import { CHARACTERS } from './writingTables';
import { ITEMS } from './worldTables';

type Stored = { id: number; novel_id?: number; metadata?: unknown };

/** The metadata object, or null when it does not read as one (such a row is left as it is). */
function readable(value: unknown): MetadataObject | null {
  try {
    return metadataObject(value);
  } catch {
    return null;
  }
}

/** Whether a relationship entry's target is the character: "character-" and its id (kind first, id last). */
function targets(entry: unknown, characterId: number): boolean {
  if (!isRecord(entry) || typeof entry.targetId !== 'string') return false;
  const pieces = entry.targetId.split('-');
  return pieces[0] === 'character' && Number(pieces[pieces.length - 1]) === characterId;
}

/** A character's metadata without its relationship entries that point at the character; null when it has none. */
export function withoutRelationshipsTo(metadata: MetadataObject, characterId: number): MetadataObject | null {
  const entries = metadata.relationships;
  if (!Array.isArray(entries) || !entries.some((entry) => targets(entry, characterId))) return null;
  return { ...metadata, relationships: entries.filter((entry) => !targets(entry, characterId)) };
}

/** An item's metadata with the character no longer among its owners; null when it was not one. */
export function withoutOwnerAnywhere(metadata: MetadataObject, characterId: number): MetadataObject | null {
  const properties = metadata.properties;
  if (!isRecord(properties)) return null;
  const owners = Array.isArray(properties.owner_ids) ? properties.owner_ids : null;
  const ownsUnique = properties.owner_id === characterId;
  const ownsShared = !!owners && owners.includes(characterId);
  if (!ownsUnique && !ownsShared) return null;
  const next = { ...properties };
  if (ownsUnique) next.owner_id = null;
  if (ownsShared) next.owner_ids = owners.filter((id) => id !== characterId);
  return { ...metadata, properties: next };
}

/** The rows whose metadata changes, with the new metadata. */
function rewritten(
  rows: readonly Stored[],
  change: (metadata: MetadataObject) => MetadataObject | null,
): Array<{ row: Stored; metadata: string }> {
  return rows.flatMap((row) => {
    const metadata = readable(row.metadata);
    const next = metadata && change(metadata);
    return next ? [{ row, metadata: JSON.stringify(next) }] : [];
  });
}

/**
 * Deletes the character's row (a character only linked to a novel disappears
 * from every novel), removes the relationship entries of other characters
 * that point at it and takes it off every item it owns. In the database the
 * rows are read and written in one ordered step, the writes as one batch:
 * all of it is stored, or none.
 */
export function deleteCharacter(character: Pick<Character, 'id' | 'novel_id'>): Promise<void> {
  const { id } = character;
  const relationships = (metadata: MetadataObject) => withoutRelationshipsTo(metadata, id);
  const ownership = (metadata: MetadataObject) => withoutOwnerAnywhere(metadata, id);
  return withStore(
    (db) =>
      db.step(async (step) => {
        const [others, items] = await Promise.all([
          step.select<Stored>('SELECT id, metadata FROM characters WHERE id <> $1 AND metadata LIKE $2', [
            id,
            `%character-%${id}%`,
          ]),
          step.select<Stored>("SELECT id, metadata FROM items WHERE metadata LIKE '%owner%'"),
        ]);
        const setMetadata = (table: typeof CHARACTERS | typeof ITEMS) => updateStatement(table, ['metadata']);
        const statements: SqlStatement[] = [
          { query: deleteStatement(CHARACTERS), values: [id] },
          ...rewritten(others, relationships).map(({ row, metadata }) => ({
            query: setMetadata(CHARACTERS),
            values: [metadata, row.id],
          })),
          ...rewritten(items, ownership).map(({ row, metadata }) => ({
            query: setMetadata(ITEMS),
            values: [metadata, row.id],
          })),
        ];
        await step.executeBatch(statements);
      }),
    () => {
      // Every change is worked out before the first write.
      const others = rewritten(
        mockStorage.getAllCharacters().filter((row) => row.id !== id),
        relationships,
      );
      const items = rewritten(mockStorage.getAllItems(), ownership);
      mockStorage.deleteCharacter(character.novel_id, id);
      for (const { row, metadata } of others) mockStorage.updateCharacter(row.novel_id!, row.id, { metadata });
      for (const { row, metadata } of items) mockStorage.updateItem(row.novel_id!, row.id, { metadata });
    },
  );
}
