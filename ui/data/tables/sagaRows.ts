// The statements every saga-scoped table shares, built once from the table's
// description: listing the rows of a set of novels, storing a row edited in a
// sheet and deleting one, each with its fallback-store branch. The table
// modules make one of these each; pages name columns, never write statements.

import type { SqlStatement } from '../connection';
import { inSagaScopeOfAny, sagaScopeStatement, type SagaOrder } from '../sagaScope';
import type { SagaTable } from './layout';
import { withStore } from '../store';
import type { SagaRow } from '../types';
import { isRecord } from '../jsonColumns';
import {
  deleteStatement,
  findColumn,
  insertStatement,
  selectByIdStatement,
  updateStatement,
  type TableSpec,
} from './columns';

/** The fallback store's operations on one kind of saga row. */
export interface SagaRowStore<T> {
  getAll(): T[];
  save(novelId: number, row: Partial<T>): T;
  update(novelId: number, id: number, patch: Partial<T>): T | null;
  remove(novelId: number, id: number): void;
}

/** Column values of one row, in the order of the statement; novel_id first. */
export type ColumnValues = Record<string, unknown> & { novel_id: number };

/**
 * A picture kept in the row itself (a data URL) longer than this many
 * characters stays out of the rows a list reads: a list of thousands would
 * carry megabytes of pictures few of its cards ever show.
 */
export const LISTED_PICTURE_LIMIT = 4096;

/** A row as a list reads it: image_deferred is 1 when its picture was left out (read it with pictureOf). */
export type ListedRow<T> = T & { image_deferred?: number | null };

/** A row as a picker that only names rows reads it. */
export interface NamedRow {
  id: number;
  novel_id: number;
  secondary_novels: SagaRow['secondary_novels'];
  name: string;
}

/** The columns of a NamedRow. */
const NAMED_COLUMNS = ['id', 'novel_id', 'secondary_novels', 'name'] as const;

/**
 * The metadata keys a reader uses, as dotted paths ("properties",
 * "society.faction_id"). Read with them, a row's metadata is an object holding
 * only those keys, null where the stored object lacks them; metadata that is
 * no JSON stays as stored. Such a row is for reading: a write starts from the
 * stored row.
 */
export type MetadataKeys = readonly string[];

type KeyTree = { [key: string]: KeyTree | null };

/** The paths as a tree of keys; a key's null stands for its whole value. Keys go into statement text. */
function keyTree(paths: MetadataKeys): KeyTree {
  const tree: KeyTree = {};
  for (const path of paths) {
    const keys = path.split('.');
    if (!keys.every((key) => /^\w+$/.test(key))) throw new Error(`not a metadata path: ${path}`);
    let node = tree;
    keys.forEach((key, index) => {
      if (index === keys.length - 1) node[key] = null;
      else node = node[key] ??= {};
    });
  }
  return tree;
}

/** The SQL of the kept keys, built as keptKeys builds them in memory. */
function keptKeysSql(tree: KeyTree, above: readonly string[] = []): string {
  const pairs = Object.entries(tree).map(([key, below]) => {
    const path = [...above, key];
    return `'${key}', ${below ? keptKeysSql(below, path) : `metadata -> '$.${path.join('.')}'`}`;
  });
  return `json_object(${pairs.join(', ')})`;
}

function keptKeys(tree: KeyTree, from: unknown): Record<string, unknown> {
  return Object.fromEntries(
    Object.entries(tree).map(([key, below]) => {
      const value = isRecord(from) ? from[key] : undefined;
      return [key, below ? keptKeys(below, value) : (value ?? null)];
    }),
  );
}

/** A stored metadata value with only the kept keys, as the statement reads it. */
function keptMetadata(value: unknown, tree: KeyTree): unknown {
  let parsed: unknown = value;
  if (typeof value === 'string') {
    try {
      parsed = JSON.parse(value);
    } catch {
      return value;
    }
  }
  return parsed == null ? value : JSON.stringify(keptKeys(tree, parsed));
}

/**
 * The select list of a list's rows: every described column, a long picture
 * replaced by its mark, and with keys given, the metadata holding only those.
 */
function listedColumns(table: TableSpec, keys?: MetadataKeys): string {
  if (keys) findColumn(table, 'metadata');
  const metadata =
    keys && `CASE WHEN json_valid(metadata) THEN ${keptKeysSql(keyTree(keys))} ELSE metadata END AS metadata`;
  return table.columns
    .map(({ name }) => {
      if (name === 'image') {
        return (
          `CASE WHEN length(image) > ${LISTED_PICTURE_LIMIT} THEN NULL ELSE image END AS image, ` +
          `length(image) > ${LISTED_PICTURE_LIMIT} AS image_deferred`
        );
      }
      return name === 'metadata' && metadata ? metadata : name;
    })
    .join(', ');
}

/** A stored row as the fallback store lists it: without the novel title it joins in. */
function withoutTitle<T>(row: T): T {
  const { novel_title: _title, ...rest } = row as T & { novel_title?: unknown };
  return rest as T;
}

export interface SagaRows<T extends SagaRow> {
  table: TableSpec & { name: SagaTable };
  /** The statement of listInScope; with keys, the metadata holds only those (for reads sent together). */
  listedStatement(novelIds: readonly number[], order?: SagaOrder, keys?: MetadataKeys): SqlStatement;
  /** The statement naming the rows of the novels: NamedRow columns only (for reads sent together). */
  namesStatement(novelIds: readonly number[], order?: SagaOrder): SqlStatement;
  /** The fallback store's rows of the novels, in the store's order; with keys, the metadata holds only those. */
  storedInScope(novelIds: readonly number[], keys?: MetadataKeys): T[];
  /** The fallback store's rows of the novels as namesStatement reads them. */
  storedNamesInScope(novelIds: readonly number[]): NamedRow[];
  /** Rows of the novels, ordered in the database; no novel gives no rows. */
  selectInScope(novelIds: readonly number[], order?: SagaOrder): Promise<T[]>;
  /** Rows of the novels for a list, ordered in the database, long pictures left out (see ListedRow). */
  listInScope(novelIds: readonly number[], order?: SagaOrder): Promise<ListedRow<T>[]>;
  /** The whole stored row, or null when there is none with that id. */
  selectById(id: number): Promise<T | null>;
  /** The stored picture of one row; null when it has none or the row is gone. */
  pictureOf(id: number): Promise<string | null>;
  /**
   * Stores a row: a new one when id is absent (returns its id), else the row
   * with that id, whose stored home novel is storedNovelId. A row that is no
   * longer stored fails.
   */
  store(id: number | null | undefined, values: ColumnValues, storedNovelId?: number): Promise<number>;
  /** Deletes the row itself, wherever it is listed. */
  remove(row: Pick<SagaRow, 'id' | 'novel_id'>): Promise<void>;
  /** Rows whose own novel is one of the novels (id, novel_id and secondary_novels only). */
  ownedBy(novelIds: readonly number[]): SqlStatement;
  /** The statement setting one row's secondary_novels. */
  setSecondaryNovels(id: number, list: readonly number[]): SqlStatement;
  /** Fallback store: rows whose own novel is one of the novels. */
  storedOwnedBy(novelIds: readonly number[]): T[];
  /** Fallback store: writes one row's secondary_novels. */
  storeSecondaryNovels(row: T, list: readonly number[]): void;
}

export function sagaRows<T extends SagaRow>(
  table: TableSpec & { name: SagaTable },
  store: () => SagaRowStore<T>,
): SagaRows<T> {
  const all = () => store().getAll().map(withoutTitle);
  const missing = (id: number) => new Error(`${table.name} row ${id} is not stored`);
  const storedInScope = (novelIds: readonly number[], keys?: MetadataKeys) => {
    const rows = all().filter((row) => inSagaScopeOfAny(row, novelIds));
    if (!keys) return rows;
    const tree = keyTree(keys);
    return rows.map((row) => ({ ...row, metadata: keptMetadata((row as { metadata?: unknown }).metadata, tree) }));
  };
  const listedStatement = (novelIds: readonly number[], order?: SagaOrder, keys?: MetadataKeys) =>
    sagaScopeStatement(table.name, novelIds, order, listedColumns(table, keys));

  return {
    table,
    listedStatement,
    namesStatement: (novelIds, order) =>
      sagaScopeStatement(
        table.name,
        novelIds,
        order,
        NAMED_COLUMNS.map((name) => findColumn(table, name).name).join(', '),
      ),
    storedInScope,
    storedNamesInScope: (novelIds) =>
      storedInScope(novelIds).map((row) => {
        const { id, novel_id, secondary_novels, name } = row as T & { name: string };
        return { id, novel_id, secondary_novels, name };
      }),

    selectInScope(novelIds, order) {
      if (novelIds.length === 0) return Promise.resolve([]);
      return withStore(
        async (db) => {
          const { query, values } = sagaScopeStatement(table.name, novelIds, order);
          return (await db.select<T>(query, values)) ?? [];
        },
        () => storedInScope(novelIds),
      );
    },

    listInScope(novelIds, order) {
      if (novelIds.length === 0) return Promise.resolve([]);
      return withStore(
        async (db) => {
          const { query, values } = listedStatement(novelIds, order);
          return (await db.select<ListedRow<T>>(query, values)) ?? [];
        },
        () => storedInScope(novelIds),
      );
    },

    selectById(id) {
      return withStore(
        async (db) => (await db.select<T>(selectByIdStatement(table), [id]))[0] ?? null,
        () => all().find((row) => row.id === id) ?? null,
      );
    },

    pictureOf(id) {
      return withStore(
        async (db) => {
          const query = `SELECT ${findColumn(table, 'image').name} FROM ${table.name} WHERE id = $1`;
          return (await db.select<{ image: string | null }>(query, [id]))[0]?.image ?? null;
        },
        () => (all().find((row) => row.id === id) as { image?: string | null } | undefined)?.image ?? null,
      );
    },

    store(id, values, storedNovelId) {
      const names = Object.keys(values);
      const ordered = names.map((name) => values[name]);
      return withStore(
        async (db) => {
          if (id == null) return (await db.execute(insertStatement(table, names), ordered)).lastInsertId;
          const { rowsAffected } = await db.execute(updateStatement(table, names), [...ordered, id]);
          if (rowsAffected === 0) throw missing(id);
          return id;
        },
        () => {
          if (id == null) return store().save(values.novel_id, values as Partial<T>).id;
          const updated = store().update(storedNovelId ?? values.novel_id, id, values as Partial<T>);
          if (!updated) throw missing(id);
          return id;
        },
      );
    },

    remove(row) {
      return withStore(
        async (db) => {
          await db.execute(deleteStatement(table), [row.id]);
        },
        () => store().remove(row.novel_id, row.id),
      );
    },

    ownedBy(novelIds) {
      const placeholders = novelIds.map((_, i) => `$${i + 1}`).join(',');
      return {
        query: `SELECT id, novel_id, secondary_novels FROM ${table.name} WHERE novel_id IN (${placeholders})`,
        values: novelIds,
      };
    },
    setSecondaryNovels: (id, list) => ({
      query: updateStatement(table, ['secondary_novels']),
      values: [JSON.stringify(list), id],
    }),
    storedOwnedBy: (novelIds) => all().filter((row) => novelIds.includes(row.novel_id)),
    storeSecondaryNovels(row, list) {
      store().update(row.novel_id, row.id, { secondary_novels: JSON.stringify(list) } as Partial<T>);
    },
  };
}
