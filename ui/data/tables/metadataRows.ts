// The metadata column of the tables whose rows other features rewrite at once
// (relationship entries, item ownership): the row is read again just before
// the write, so the change applies to what is stored now, not to an older copy.

import { mockStorage } from '../mockStorage';
import { withStore } from '../store';
import type { SagaRow } from '../types';
import { isRecord } from '../jsonColumns';
import { selectByIdStatement, updateStatement, type TableSpec } from './columns';
import { CHARACTERS } from './writingTables';
import { FACTIONS, ITEMS, LOCATIONS } from './worldTables';

export type MetadataObject = Record<string, unknown>;

/** The new metadata, or null to leave the row as it is. */
export type MetadataChange = (metadata: MetadataObject) => MetadataObject | null;

type StoredRow = Pick<SagaRow, 'id' | 'novel_id'> & { metadata?: unknown };

interface MetadataTable {
  spec: TableSpec;
  all: () => StoredRow[];
  update: (novelId: number, id: number, patch: { metadata: string }) => unknown;
}

const TABLES = {
  characters: { spec: CHARACTERS, all: mockStorage.getAllCharacters, update: mockStorage.updateCharacter },
  locations: { spec: LOCATIONS, all: mockStorage.getAllLocations, update: mockStorage.updateLocation },
  items: { spec: ITEMS, all: mockStorage.getAllItems, update: mockStorage.updateItem },
  factions: { spec: FACTIONS, all: mockStorage.getAllFactions, update: mockStorage.updateFaction },
} satisfies Record<string, MetadataTable>;

export type MetadataTableName = keyof typeof TABLES;

/** A metadata column's object: text is parsed, an object used as it is, nothing gives {}; anything else fails. */
export function metadataObject(value: unknown): MetadataObject {
  const parsed = typeof value === 'string' ? (value.trim() === '' ? {} : (JSON.parse(value) as unknown)) : value;
  if (parsed === null || parsed === undefined) return {};
  if (!isRecord(parsed)) throw new Error('metadata is not an object');
  return parsed as MetadataObject;
}

export class MissingRowError extends Error {}

/**
 * Reads the row's metadata, applies the change and writes the whole object
 * back as JSON text. Resolves to the written object, or null when the change
 * left it alone; rejects when the row is not stored or its metadata does not
 * read as an object.
 */
export function rewriteMetadata(
  table: MetadataTableName,
  id: number,
  change: MetadataChange,
): Promise<MetadataObject | null> {
  const described: MetadataTable = TABLES[table];
  const missing = () => new MissingRowError(`${table} ${id} is not stored`);
  return withStore(
    (db) =>
      // The read and the write are one step: two quick changes to one row both hold.
      db.step(async (step) => {
        const spec = described.spec;
        const [row] = await step.select<StoredRow>(selectByIdStatement(spec), [id]);
        if (!row) throw missing();
        const next = change(metadataObject(row.metadata));
        if (!next) return null;
        const { rowsAffected } = await step.execute(updateStatement(spec, ['metadata']), [JSON.stringify(next), id]);
        if (rowsAffected === 0) throw missing();
        return next;
      }),
    () => {
      const row = described.all().find((candidate) => candidate.id === id);
      if (!row) throw missing();
      const next = change(metadataObject(row.metadata));
      if (next) described.update(row.novel_id, id, { metadata: JSON.stringify(next) });
      return next;
    },
  );
}
