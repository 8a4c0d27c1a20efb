// The backup document: the library's records as one JSON object, with the
// check every document passes before anything of the library is touched.

import type { RecordTable, Records } from '../../data/allRecords';
import type { Row } from '../../data/connection';

export const BACKUP_VERSION = '1.0';

/** The document's lists in their order, each with the table it holds. */
export const DOCUMENT_LISTS = [
  ['novels', 'novels'],
  ['chapters', 'chapters'],
  ['characters', 'characters'],
  ['locations', 'locations'],
  ['items', 'items'],
  ['factions', 'factions'],
  ['magic_systems', 'magic_systems'],
  ['cultures', 'cultures'],
  ['timeline_events', 'timeline_events'],
  ['bestiary', 'bestiary_flora'],
  ['settings', 'settings'],
  ['writing_stats', 'writing_stats'],
  ['notes', 'notes'],
] as const satisfies ReadonlyArray<readonly [string, RecordTable]>;

type ListKey = (typeof DOCUMENT_LISTS)[number][0];

export type BackupDocument = { version: string; timestamp: string } & Record<ListKey, Row[]>;

/** The document of the given records, keys in their fixed order; timestamp as ISO 8601 UTC. */
export function buildDocument(records: Records, timestamp: string): BackupDocument {
  const document: Record<string, unknown> = { version: BACKUP_VERSION, timestamp };
  for (const [key, table] of DOCUMENT_LISTS) document[key] = records[table];
  return document as BackupDocument;
}

/** The document's text: two-space indentation, no final line break. */
export const documentText = (document: BackupDocument): string => JSON.stringify(document, null, 2);

const isRowObject = (value: unknown): value is Row =>
  typeof value === 'object' && value !== null && !Array.isArray(value);

/**
 * The records a parsed document holds, by table, or null when it is no
 * backup: it must be an object holding at least one of the lists, and every
 * list it holds must be a list of row objects. A list it lacks is absent from
 * the result (its table is left empty by a restore). The version is not read.
 */
export function documentRecords(parsed: unknown): Partial<Records> | null {
  if (!isRowObject(parsed)) return null;
  const records: Partial<Records> = {};
  for (const [key, table] of DOCUMENT_LISTS) {
    if (!Object.hasOwn(parsed, key)) continue;
    const list = parsed[key];
    if (!Array.isArray(list) || !list.every(isRowObject)) return null;
    records[table] = list;
  }
  return Object.keys(records).length > 0 ? records : null;
}
