// Registers a test file's hooks for a fake host backed by a real SQLite file:
// the bridge is installed and the schema laid out before the first test, and
// both are taken down after the last.

import { afterAll, beforeAll } from 'vitest';
import { getDb } from '../connection';
import { installBridge, removeBridge } from './fakeHost';
import { sqliteHost, type SqliteHost } from './sqliteHost';

export interface SqliteHostSession {
  host: SqliteHost;
  invoke: ReturnType<typeof installBridge>;
}

/** The session object is filled in before the file's first test runs. */
export function sqliteSession(): SqliteHostSession {
  const session = {} as SqliteHostSession;
  beforeAll(async () => {
    session.host = sqliteHost();
    session.invoke = installBridge(session.host.handler);
    await getDb();
  });
  afterAll(() => {
    removeBridge();
    session.host.dispose();
  });
  return session;
}
