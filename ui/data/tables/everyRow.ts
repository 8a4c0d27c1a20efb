// Every row of one table, for pages that offer the whole library's entries in pickers.

import { withStore } from '../store';
import type { TableSpec } from './columns';

/** "SELECT * FROM" the described table inside the host; outside it the fallback store's rows. */
export function selectEveryRow<T>(table: TableSpec, local: () => T[]): Promise<T[]> {
  return withStore(
    (db) => db.select<T>(`SELECT * FROM ${table.name}`),
    () => local(),
  );
}
