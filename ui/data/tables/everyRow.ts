// Rows of a whole table, for pages that offer the whole library's entries in pickers.

import { withStore } from '../store';
import type { TableSpec } from './columns';

/** "SELECT * FROM" the described table inside the host; outside it the fallback store's rows. */
export function selectEveryRow<T>(table: TableSpec, local: () => T[]): Promise<T[]> {
  return withStore(
    (db) => db.select<T>(`SELECT * FROM ${table.name}`),
    () => local(),
  );
}

export interface RowName {
  id: number;
  name: string;
}

/** The id and name of every row of the described table, for pickers. */
export function selectRowNames(table: TableSpec, local: () => RowName[]): Promise<RowName[]> {
  return withStore(
    (db) => db.select<RowName>(`SELECT id, name FROM ${table.name}`),
    () => local().map(({ id, name }) => ({ id, name })),
  );
}
