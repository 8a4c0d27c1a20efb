// The saga scope rule: a row of a saga table belongs to novel N when its
// novel_id is N or N is listed in its secondary_novels (a NovelIdList).

import { readIdList } from './jsonColumns';
import type { SqlConnection, SqlStatement } from './connection';
import { SAGA_TABLES, type SagaTable } from './tables/layout';
import type { JsonColumn, NovelIdList } from './types';

export type SagaOrder = 'name' | 'created_at';

/** Reads secondary_novels, JSON text or an array; anything unreadable reads as an empty list. */
export function readNovelIdList(value: JsonColumn<NovelIdList> | undefined): NovelIdList {
  return readIdList(value);
}

/** The rule in memory; ids compare strictly, so a novel id must be a number. */
export function inSagaScope(
  row: { novel_id: unknown; secondary_novels?: JsonColumn<NovelIdList> },
  novelId: number,
): boolean {
  return row.novel_id === novelId || readNovelIdList(row.secondary_novels).includes(novelId);
}

/** The rule for several novels at once: the row belongs to at least one of them. */
export function inSagaScopeOfAny(
  row: { novel_id: unknown; secondary_novels?: JsonColumn<NovelIdList> },
  novelIds: readonly number[],
): boolean {
  if (novelIds.includes(row.novel_id as number)) return true;
  return readNovelIdList(row.secondary_novels).some((id) => novelIds.includes(id));
}

/**
 * A row's secondary_novels after linking a novel into its world or unlinking
 * it: unlinking removes the novel everywhere; linking appends it unless the
 * list holds it already or the novel is the row's own.
 */
export function relinkedNovelList(
  row: { novel_id: unknown; secondary_novels?: JsonColumn<NovelIdList> },
  novelId: number,
  link: boolean,
): NovelIdList {
  const list = readNovelIdList(row.secondary_novels);
  if (!link) return list.filter((id) => id !== novelId);
  return list.includes(novelId) || row.novel_id === novelId ? list : [...list, novelId];
}

// A malformed list must not make the whole query fail: it reads as empty.
const LINKED = "json_each(CASE WHEN json_valid(secondary_novels) THEN secondary_novels ELSE '[]' END)";

function checkTable(table: SagaTable): SagaTable {
  if (!(SAGA_TABLES as readonly string[]).includes(table)) throw new Error(`not a saga table: ${table}`);
  return table;
}

/**
 * The statement of the rows of the table that belong to any of the given
 * novels, each once. The ids are bound as numbers; order sorts by name or by
 * creation time; columns is the select list (every column when absent), built
 * by the table modules from their descriptions.
 */
export function sagaScopeStatement(
  table: SagaTable,
  novelIds: readonly number[],
  order?: SagaOrder,
  columns = '*',
): SqlStatement {
  const placeholders = novelIds.map((_, i) => `$${i + 1}`).join(',');
  const orderBy = order ? ` ORDER BY ${order === 'name' ? 'name' : 'created_at'} ASC` : '';
  return {
    query:
      `SELECT ${columns} FROM ${checkTable(table)} WHERE novel_id IN (${placeholders}) OR EXISTS ` +
      `(SELECT 1 FROM ${LINKED} WHERE value IN (${placeholders}))${orderBy}`,
    values: novelIds,
  };
}

/** Runs the saga-scope statement; no novel gives no rows without asking the database. */
export function selectInSagaScope<T>(
  db: SqlConnection,
  table: SagaTable,
  novelIds: readonly number[],
  order?: SagaOrder,
): Promise<T[]> {
  if (novelIds.length === 0) return Promise.resolve([]);
  const { query, values } = sagaScopeStatement(table, novelIds, order);
  return db.select<T>(query, values);
}

/** Rows of the table outside one novel's scope (offered for linking into it). */
export function selectOutsideSagaScope<T>(db: SqlConnection, table: SagaTable, novelId: number): Promise<T[]> {
  return db.select<T>(
    `SELECT * FROM ${checkTable(table)} WHERE novel_id != $1 AND NOT EXISTS (SELECT 1 FROM ${LINKED} WHERE value = $1)`,
    [novelId],
  );
}
