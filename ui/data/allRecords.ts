// The records of the library's 13 text tables as a whole, as a backup holds
// them: read together in one snapshot, and replaced together as one
// all-or-nothing unit. Column names in statements come only from the table
// descriptions and the database itself, never from the records given.

import type { Row, SqlConnection, SqlStatement, SqlUnit } from './connection';
import { mockStorage } from './mockStorage';
import { withStore } from './store';
import { insertStatement, type TableSpec } from './tables/columns';
import { RECORD_TABLES, tableSpec, type RecordTable } from './tables/layout';
import { SEED_SETTINGS } from './tables/writingTables';

export type Records = Record<RecordTable, Row[]>;

/** Children before their parents: the order the tables are cleared in. */
const CLEARING_ORDER = [...RECORD_TABLES].reverse();

/** About how many bytes of rows are read from the host at a time. */
const PIECE_BYTES = 8 * 1024 * 1024;

/**
 * Hands every record of the given tables to take, table by table in the order
 * given, a piece of rows at a time (a table without rows gets no call). Inside the
 * host every row of each table, all read in one snapshot while the page may
 * keep writing; outside it the fallback store's records.
 */
export function readAllRecords(
  tables: readonly RecordTable[],
  take: (table: RecordTable, rows: Row[]) => void | Promise<void>,
): Promise<void> {
  return withStore(
    (db) =>
      db.unit(false, async (unit) => {
        for (const name of tables) {
          for (let done = false; !done;) {
            const piece = await unit.fetch(`SELECT * FROM ${name}`, [], PIECE_BYTES);
            if (piece.rows.length) await take(name, piece.rows);
            done = piece.done;
          }
        }
      }),
    async () => {
      const records = mockStorage.allRecords();
      for (const name of tables) if (records[name].length) await take(name, records[name]);
    },
  );
}

/**
 * The rows of one table as a restore reads them: the keys its rows carry, known
 * before the first row, and the rows themselves a batch at a time.
 */
export interface RowSource {
  keys: ReadonlySet<string>;
  batches(): AsyncIterable<Row[]>;
}

export type RecordSources = Partial<Record<RecordTable, RowSource>>;

/** The table's columns that the database file has too, in the table's order. */
async function storedColumns(db: SqlConnection, table: TableSpec): Promise<string[]> {
  const stored = new Set((await db.select<{ name: string }>(`PRAGMA table_info(${table.name})`)).map((c) => c.name));
  return table.columns.map((column) => column.name).filter((name) => stored.has(name));
}

const CLEARING: SqlStatement[] = CLEARING_ORDER.flatMap((name) => [
  { query: `DELETE FROM ${name}` },
  // Restored ids are inserted as they stand; AUTOINCREMENT then goes on after the largest.
  { query: 'DELETE FROM sqlite_sequence WHERE name = $1', values: [name] },
]);

/**
 * Inserts a table's rows with the columns (of those the table and the database
 * file have) that at least one of its rows carries, so a value only later rows
 * carry is kept; a row lacking one of them gets NULL there.
 */
async function insertRows(db: SqlConnection, unit: SqlUnit, name: RecordTable, source: RowSource): Promise<void> {
  const table = tableSpec(name);
  const columns = (await storedColumns(db, table)).filter((column) => source.keys.has(column));
  if (!columns.length) return;
  const query = insertStatement(table, columns);
  for await (const rows of source.batches()) {
    await unit.execute(rows.map((row) => ({ query, values: columns.map((column) => row[column] ?? null) })));
  }
}

async function allRows(source: RowSource | undefined): Promise<Row[] | undefined> {
  if (!source) return undefined;
  const rows: Row[] = [];
  for await (const batch of source.batches()) rows.push(...batch);
  return rows;
}

/**
 * Replaces every record of the 13 tables with the given ones, keeping their
 * ids; a table not given is left empty. Inside the host one unit on one
 * connection, filled a batch at a time: any failing statement, or a failure of
 * a source, leaves every table as it was. Outside it the fallback store's keys
 * are rewritten.
 */
export function replaceAllRecords(sources: RecordSources): Promise<void> {
  return withStore(
    (db) =>
      db.unit(true, async (unit) => {
        await unit.execute(CLEARING);
        for (const name of RECORD_TABLES) {
          const source = sources[name];
          if (source) await insertRows(db, unit, name, source);
        }
        // An archive without settings leaves the one settings row the pages expect, as a new database has.
        await unit.execute([{ query: SEED_SETTINGS }]);
      }),
    async () => {
      const records: Partial<Records> = {};
      for (const name of RECORD_TABLES) {
        const rows = await allRows(sources[name]);
        if (rows) records[name] = rows;
      }
      mockStorage.replaceRecords(records);
    },
  );
}
