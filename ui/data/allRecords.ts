// The records of the library's 13 text tables as a whole, as a backup holds
// them: read together in one snapshot, and replaced together as one
// all-or-nothing unit. Column names in statements come only from the table
// descriptions and the database itself, never from the records given.

import type { Row, SqlConnection, SqlStatement } from './connection';
import { mockStorage } from './mockStorage';
import { SAGA_TABLES } from './sagaScope';
import { withStore } from './store';
import { insertStatement, tableSpec, type TableSpec } from './tables';
import { SEED_SETTINGS } from './tables/settings';

/** The tables, parents before their children: the order their rows are inserted in. */
export const RECORD_TABLES = ['novels', 'chapters', ...SAGA_TABLES, 'settings', 'writing_stats', 'notes'] as const;

export type RecordTable = (typeof RECORD_TABLES)[number];
export type Records = Record<RecordTable, Row[]>;

/** Children before their parents: the order the tables are cleared in. */
const CLEARING_ORDER: readonly RecordTable[] = [
  'writing_stats',
  'settings',
  'bestiary_flora',
  'timeline_events',
  'cultures',
  'magic_systems',
  'factions',
  'items',
  'locations',
  'characters',
  'chapters',
  'novels',
  'notes',
];

/**
 * Every record of the 13 tables. Inside the host every row of each table, all
 * read in one snapshot while the page may keep writing; outside it the
 * fallback store's records.
 */
export function readAllRecords(): Promise<Records> {
  return withStore(
    async (db) => {
      const lists = await db.selectTogether(RECORD_TABLES.map((name) => ({ query: `SELECT * FROM ${name}` })));
      return Object.fromEntries(RECORD_TABLES.map((name, i) => [name, lists[i] ?? []])) as Records;
    },
    () => mockStorage.allRecords(),
  );
}

/**
 * Columns to insert rows with: those of known (in that order) that at least
 * one of the rows carries, so a value only later rows carry is kept. A row
 * lacking one of them gets NULL there.
 */
export function insertColumns(known: readonly string[], rows: readonly Row[]): string[] {
  return known.filter((name) => rows.some((row) => Object.hasOwn(row, name)));
}

/** The table's columns that the database file has too, in the table's order. */
async function storedColumns(db: SqlConnection, table: TableSpec): Promise<string[]> {
  const stored = new Set((await db.select<{ name: string }>(`PRAGMA table_info(${table.name})`)).map((c) => c.name));
  return table.columns.map((column) => column.name).filter((name) => stored.has(name));
}

async function replacingStatements(db: SqlConnection, records: Partial<Records>): Promise<SqlStatement[]> {
  const statements: SqlStatement[] = CLEARING_ORDER.flatMap((name) => [
    { query: `DELETE FROM ${name}` },
    // Restored ids are inserted as they stand; AUTOINCREMENT then goes on after the largest.
    { query: 'DELETE FROM sqlite_sequence WHERE name = $1', values: [name] },
  ]);
  for (const name of RECORD_TABLES) {
    const rows = records[name];
    if (!rows?.length) continue;
    const table = tableSpec(name);
    const columns = insertColumns(await storedColumns(db, table), rows);
    if (!columns.length) continue;
    const query = insertStatement(table, columns);
    for (const row of rows) statements.push({ query, values: columns.map((column) => row[column] ?? null) });
  }
  // An archive without settings leaves the one settings row the pages expect, as a new database has.
  statements.push({ query: SEED_SETTINGS });
  return statements;
}

/**
 * Replaces every record of the 13 tables with the given ones, keeping their
 * ids; a table not given is left empty. Inside the host one unit on one
 * connection: any failing statement leaves every table as it was. Outside it
 * the fallback store's keys are rewritten.
 */
export function replaceAllRecords(records: Partial<Records>): Promise<void> {
  return withStore(
    async (db) => {
      await db.executeBatch(await replacingStatements(db, records));
    },
    () => mockStorage.replaceRecords(records),
  );
}
