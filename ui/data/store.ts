// The one choice every data operation makes: inside the desktop host it runs
// against the database, outside it against the local-storage fallback store.

import { isDesktopHost } from './bridge';
import { getDb, type SqlConnection } from './connection';

/** Text an operation rejects with inside the host when the database could not be opened. */
export const NO_DATABASE = 'the database is not available';

/**
 * Runs onDatabase with the shared connection inside the host, or onLocal
 * outside it. Inside the host a missing connection rejects with NO_DATABASE
 * instead of falling back: what the fallback store kept would vanish once the
 * database opens again.
 */
export async function withStore<T>(
  onDatabase: (db: SqlConnection) => Promise<T>,
  onLocal: () => T | Promise<T>,
): Promise<T> {
  if (!isDesktopHost()) return onLocal();
  const db = await getDb();
  if (!db) throw NO_DATABASE;
  return onDatabase(db);
}
