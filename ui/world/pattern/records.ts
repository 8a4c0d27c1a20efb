// What the pattern does with a section's records: reading a stored record
// into a sheet's draft, encoding the draft back, building the columns a save
// writes, and searching the list.

import type { ColumnValues } from '../../data/tables/sagaRows';
import { logFailure } from '../../data/failure';
import { isRecord } from '../../data/jsonColumns';
import type { SavedRecord, SectionDefinition, SectionRecord, SheetDraft, SectionRow } from './types';

type Stored = Record<string, unknown>;

/** A JSON column's value: text is parsed (empty text as the empty value), anything else taken as it is. */
function parsed(value: unknown, empty: '{}' | '[]'): unknown {
  if (value === null || value === undefined || value === '') return JSON.parse(empty);
  return typeof value === 'string' ? JSON.parse(value) : value;
}

/** The stored metadata object; text that is no JSON object throws. */
export function readStoredObject(value: unknown): Stored {
  const object = parsed(value, '{}');
  if (!isRecord(object)) throw new Error('metadata is not an object');
  return object;
}

/** The stored novel id list; text that is no JSON list throws. */
export function readStoredIdList(value: unknown): number[] {
  const list = parsed(value, '[]');
  if (!Array.isArray(list)) throw new Error('secondary_novels is not a list');
  return list.filter((id): id is number => typeof id === 'number');
}

/**
 * The defaults with every top-level key the stored object holds (not null)
 * in place of its default, whole; stored keys without a default are dropped.
 */
export function mergeTopLevel<M extends object>(defaults: M, stored: Stored): M {
  const merged: Stored = { ...(defaults as Stored) };
  for (const key of Object.keys(defaults)) {
    if (stored[key] !== undefined && stored[key] !== null) merged[key] = stored[key];
  }
  return merged as M;
}

/**
 * One level deeper: a key whose default is an object starts from that object
 * and takes every key of the stored object (also keys the default lacks); the
 * other keys follow the top-level rule.
 */
export function mergeGroups<M extends object>(defaults: M, stored: Stored): M {
  const merged = mergeTopLevel(defaults, stored) as Stored;
  for (const [key, fallback] of Object.entries(defaults as Stored)) {
    if (isRecord(fallback)) merged[key] = { ...fallback, ...(isRecord(stored[key]) ? stored[key] : {}) };
  }
  return merged as M;
}

/**
 * The sheet's draft of a record. The two JSON columns are read apart: a
 * metadata text that does not parse starts the sheet from the defaults and
 * keeps the linked novels; a list that does not parse gives no linked novels
 * and keeps the metadata. Each failure is logged with the section's text.
 */
export function readDraft<R extends SectionRow, M extends object>(
  definition: SectionDefinition<R, M>,
  record: SectionRecord<R>,
): SheetDraft<R, M> {
  const { defaults, merge = mergeTopLevel } = definition.metadata;
  let metadata = defaults();
  try {
    metadata = merge(defaults(), readStoredObject(record.metadata), record);
  } catch (error) {
    logFailure(definition.texts.parseLog, error);
  }
  let sagaList: number[] = [];
  try {
    sagaList = readStoredIdList(record.secondary_novels);
  } catch (error) {
    logFailure(definition.texts.parseLog, error);
  }
  return { record: { ...record }, metadata, sagaList };
}

/** The record a sheet hands back: secondary_novels and metadata (without a secondary_novels key) as JSON text. */
export function encodeDraft<R extends SectionRow, M extends object>({
  record,
  metadata,
  sagaList,
}: SheetDraft<R, M>): SavedRecord<R> {
  const { secondary_novels: _linked, ...rest } = metadata as Stored;
  return { ...record, secondary_novels: JSON.stringify(sagaList), metadata: JSON.stringify(rest) };
}

const missingValue = (value: unknown) => value === undefined || value === null || value === '';

/**
 * The columns a save writes, novel_id (the record's own novel, else
 * novelId) first. A new row takes each column's default where the record has
 * no value; a stored row is written as the record holds it, its linked novels
 * as "[]" when it holds none.
 */
export function columnValues<R extends SectionRow, M extends object>(
  definition: SectionDefinition<R, M>,
  record: SectionRecord<R>,
  novelId: number,
): ColumnValues {
  const isNew = record.id == null;
  const values: ColumnValues = { novel_id: record.novel_id ?? novelId };
  const fields = record as Stored;
  for (const [name, fallback] of Object.entries(definition.columns)) {
    const value = fields[name];
    if (isNew) values[name] = missingValue(value) ? fallback : value;
    else values[name] = name === 'secondary_novels' && missingValue(value) ? '[]' : (value ?? null);
  }
  return values;
}

/**
 * Stores a record of the section: inserted when it has no id, else updated.
 * storedNovelId is the home novel the row is stored under (the fallback store
 * finds it there). Returns the row's id.
 */
export function storeSectionRecord<R extends SectionRow, M extends object>(
  definition: SectionDefinition<R, M>,
  record: SectionRecord<R>,
  novelId: number,
  storedNovelId?: number,
): Promise<number> {
  return definition.rows.store(record.id, columnValues(definition, record, novelId), storedNovelId);
}

/** The rows whose search fields hold the text, compared in lower case (accents are not folded). */
export function searchRows<R extends SectionRow>(
  rows: readonly R[],
  text: string,
  fields: readonly Extract<keyof R, string>[],
): R[] {
  const needle = text.toLowerCase();
  if (!needle) return [...rows];
  return rows.filter((row) =>
    fields.some((field) => {
      const value = row[field];
      return typeof value === 'string' && value.toLowerCase().includes(needle);
    }),
  );
}
