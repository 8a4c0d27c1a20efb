// The database's layout: every table, and the lists the rest of the data layer
// reads off the tables' descriptions (the saga tables, the tables a backup
// holds, the fallback store's per-novel keys). A new table is described in
// writingTables.ts or worldTables.ts and listed here; the start-up migration
// in ../schema.ts says when it is created.

import { createStatement, type TableSpec } from './columns';
import {
  BESTIARY_FLORA,
  CULTURES,
  FACTIONS,
  ITEMS,
  LOCATIONS,
  MAGIC_SYSTEMS,
  TIMELINE_EVENTS,
  TIMELINES,
  WORLD_RELATIONSHIPS,
} from './worldTables';
import {
  CHAPTER_SNAPSHOTS,
  CHAPTERS,
  CHARACTERS,
  LEXICON,
  NOTES,
  NOVELS,
  PLOT_EDGES,
  SETTINGS,
  WRITING_STATS,
} from './writingTables';

/**
 * Every table, parents before their children: the order a backup lists the
 * tables it holds and a restore fills them in.
 */
export const TABLES = [
  NOVELS,
  CHAPTERS,
  CHARACTERS,
  LOCATIONS,
  ITEMS,
  FACTIONS,
  MAGIC_SYSTEMS,
  CULTURES,
  TIMELINE_EVENTS,
  BESTIARY_FLORA,
  SETTINGS,
  WRITING_STATS,
  NOTES,
  CHAPTER_SNAPSHOTS,
  TIMELINES,
  PLOT_EDGES,
  LEXICON,
  WORLD_RELATIONSHIPS,
] as const;

type Table = (typeof TABLES)[number];
export type TableName = Table['name'];

type SagaSpec = Extract<Table, { saga: true }>;
/** A table whose rows can belong to several novels of a saga (secondary_novels). */
export type SagaTable = SagaSpec['name'];

export type RecordSpec = Extract<Table, { backup: string }>;
/** A table a backup holds. */
export type RecordTable = RecordSpec['name'];

type PerNovelSpec = Extract<Table, { fallbackPrefix: string }>;
/** A table the fallback store keeps novel by novel. */
export type PerNovelTable = PerNovelSpec['name'];

export const SAGA_TABLES: readonly SagaTable[] = TABLES.filter(
  (table): table is SagaSpec => 'saga' in table && table.saga === true,
).map((table) => table.name);

/** The tables a backup holds, with the name of the backup's list for each, parents before children. */
export const RECORD_SPECS: readonly RecordSpec[] = TABLES.filter((table): table is RecordSpec => 'backup' in table);

export const RECORD_TABLES: readonly RecordTable[] = RECORD_SPECS.map((table) => table.name);

/** The tables the fallback store keeps under a key per novel. */
export const PER_NOVEL_SPECS: readonly PerNovelSpec[] = TABLES.filter(
  (table): table is PerNovelSpec => 'fallbackPrefix' in table,
);

export function tableSpec(name: TableName): TableSpec {
  const table = TABLES.find((candidate) => candidate.name === name);
  if (!table) throw new Error(`no table ${name}`);
  return table;
}

/** The CREATE TABLE IF NOT EXISTS statement of a table. */
export const createTableStatement = (name: TableName): string => createStatement(tableSpec(name));

/** Child tables and the column that refers to their parent row; each gets an index on it. */
export function parentColumns(): Array<readonly [TableName, string]> {
  return TABLES.flatMap((table: TableSpec) =>
    table.parent && table.parent.index !== false ? [[table.name as TableName, table.parent.column] as const] : [],
  );
}
