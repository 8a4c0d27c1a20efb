// The page's handle on the database that the host's SQL service keeps open,
// and the shared lazy opener every page uses.

import { invoke, isDesktopHost } from './bridge';
import { initSchema } from './schema';
import { logFailure } from './failure';

export { isDesktopHost };

/** The database text under which the host keeps the application's database. */
export const DATABASE = 'sqlite:quillmere.db';

export interface ExecuteResult {
  lastInsertId: number;
  rowsAffected: number;
}

/** Values bound to $1..$n (or bare ?): numbers as REAL, text as TEXT, null as NULL, anything else as JSON text. */
export type SqlValues = readonly unknown[];

export interface SqlStatement {
  query: string;
  values?: SqlValues;
}

export type Row = Record<string, unknown>;

/** The statements of one ordered step, run at once (a write inside the step does not wait for the step). */
export interface OrderedStep {
  select<T = Row>(query: string, values?: SqlValues): Promise<T[]>;
  execute(query: string, values?: SqlValues): Promise<ExecuteResult>;
  executeBatch(statements: readonly SqlStatement[]): Promise<ExecuteResult[]>;
}

/** One piece of a large result read inside a unit. */
export interface FetchedRows {
  rows: Row[];
  /** True once the statement has no more rows. */
  done: boolean;
}

/**
 * A transaction on one host connection that spans several commands, for work
 * too large for one request: a write unit commits all of its statements or
 * none, a read unit sees the database as it was when it began.
 */
export interface SqlUnit {
  /** Runs the statements in the unit; a failure rolls the whole unit back. */
  execute(statements: readonly SqlStatement[]): Promise<ExecuteResult[]>;
  /** The next rows of a reading statement, about maxBytes of them; the same statement again goes on from there. */
  fetch(query: string, values: SqlValues, maxBytes: number): Promise<FetchedRows>;
}

type ExecuteReply = [rowsAffected: number, lastInsertId: number];

function toResult([rowsAffected, lastInsertId]: ExecuteReply): ExecuteResult {
  return { lastInsertId, rowsAffected };
}

/**
 * A handle on a database opened by the host. Every operation is one host
 * command. Statements that change data (execute, executeBatch) are sent one
 * after another in the order they were issued, each only once the previous one
 * has finished, so un-awaited writes to the same row take effect in order even
 * though the host may run commands on different pooled connections. Selects
 * are sent at once.
 */
export class SqlConnection {
  readonly path: string;
  private tail: Promise<void> = Promise.resolve();
  /** Writes of executeLatest still waiting for their turn, by key. */
  private waiting = new Map<string, { query: string; values: SqlValues; result: Promise<ExecuteResult> }>();

  private constructor(path: string) {
    this.path = path;
  }

  /** Asks the host to open (or create) the database and returns a handle on it. */
  static async load(path: string): Promise<SqlConnection> {
    const kept = await invoke<string>('plugin:sql|load', { db: path });
    return new SqlConnection(kept);
  }

  execute(query: string, values: SqlValues = []): Promise<ExecuteResult> {
    return this.inOrder(() => this.send(query, values));
  }

  /**
   * A write that stores a whole value (a board, a list) over what the previous
   * write with the same key stored. While that previous one still waits for its
   * turn it takes these values instead, so a burst of edits typed faster than
   * the writes finish costs one write, and the last edit is what is stored.
   * Every caller of the burst is answered by that one write.
   */
  executeLatest(key: string, query: string, values: SqlValues = []): Promise<ExecuteResult> {
    const queued = this.waiting.get(key);
    if (queued && queued.query === query) {
      queued.values = values;
      return queued.result;
    }
    const entry = { query, values, result: Promise.resolve<ExecuteResult>({ lastInsertId: 0, rowsAffected: 0 }) };
    entry.result = this.inOrder(() => {
      if (this.waiting.get(key) === entry) this.waiting.delete(key);
      return this.send(entry.query, entry.values);
    });
    this.waiting.set(key, entry);
    return entry.result;
  }

  /**
   * Runs a read and the writes that depend on it as one step of the ordered
   * writes: no other write runs between them, so a row read here is still what
   * is stored when the step writes it back.
   */
  step<T>(work: (direct: OrderedStep) => Promise<T>): Promise<T> {
    return this.inOrder(() =>
      work({
        select: (query, values) => this.select(query, values),
        execute: (query, values) => this.send(query, values),
        executeBatch: (statements) => this.sendBatch(statements),
      }),
    );
  }

  private async send(query: string, values: SqlValues = []): Promise<ExecuteResult> {
    return toResult(await invoke<ExecuteReply>('plugin:sql|execute', { db: this.path, query, values }));
  }

  /** Runs the statements as one all-or-nothing unit on the host. */
  executeBatch(statements: readonly SqlStatement[]): Promise<ExecuteResult[]> {
    return this.inOrder(() => this.sendBatch(statements));
  }

  private async sendBatch(statements: readonly SqlStatement[]): Promise<ExecuteResult[]> {
    const sent = statements.map(({ query, values }) => ({ query, values: values ?? [] }));
    return (await invoke<ExecuteReply[]>('plugin:sql|execute_batch', { db: this.path, statements: sent })).map(
      toResult,
    );
  }

  /**
   * Runs work inside a unit (see SqlUnit) and ends it: a write unit commits
   * when work resolves and rolls back when it rejects. A write unit is one of
   * the ordered writes; a read unit begins once the writes issued before it
   * have finished.
   */
  unit<T>(write: boolean, work: (unit: SqlUnit) => Promise<T>): Promise<T> {
    if (write) return this.inOrder(() => this.inUnit(true, work));
    return this.settled().then(() => this.inUnit(false, work));
  }

  private async inUnit<T>(write: boolean, work: (unit: SqlUnit) => Promise<T>): Promise<T> {
    const id = await invoke<number>('plugin:sql|unit_begin', { db: this.path, write });
    const unit: SqlUnit = {
      execute: async (statements) => {
        const sent = statements.map(({ query, values }) => ({ query, values: values ?? [] }));
        return (await invoke<ExecuteReply[]>('plugin:sql|unit_execute', { unit: id, statements: sent })).map(toResult);
      },
      fetch: (query, values, maxBytes) =>
        invoke<FetchedRows>('plugin:sql|unit_fetch', { unit: id, query, values, maxBytes }),
    };
    let result: T;
    try {
      result = await work(unit);
    } catch (error) {
      // A failed statement has already ended the unit on the host; this only ends it otherwise.
      await invoke('plugin:sql|unit_end', { unit: id, commit: false }).catch(() => undefined);
      throw error;
    }
    await invoke('plugin:sql|unit_end', { unit: id, commit: write });
    return result;
  }

  /**
   * Runs the selects together in one read transaction on the host, so that all
   * of them see the database in one state, and returns the rows of each. Sent
   * once the writes issued before it have finished.
   */
  async selectTogether(statements: readonly SqlStatement[]): Promise<Row[][]> {
    const sent = statements.map(({ query, values }) => ({ query, values: values ?? [] }));
    await this.settled();
    return invoke<Row[][]>('plugin:sql|select_batch', { db: this.path, statements: sent });
  }

  select<T = Row>(query: string, values: SqlValues = []): Promise<T[]> {
    return invoke<T[]>('plugin:sql|select', { db: this.path, query, values });
  }

  /** Resolves once every write issued so far (and any issued meanwhile) has finished. */
  async settled(): Promise<void> {
    let seen: Promise<void>;
    do {
      seen = this.tail;
      await seen;
    } while (seen !== this.tail);
  }

  private inOrder<T>(send: () => Promise<T>): Promise<T> {
    const result = this.tail.then(send);
    this.tail = result.then(
      () => undefined,
      () => undefined,
    );
    return result;
  }
}

let openConnection: SqlConnection | null = null;

/**
 * Resolves once the page's queued writes have reached the host. The host calls
 * window.__quillmereFlush before it closes the window; while no writing session
 * widens it (ui/workspace/session/flushOnLeave.ts), it is this.
 */
export function writesSettled(): Promise<void> {
  return openConnection ? openConnection.settled() : Promise.resolve();
}

declare global {
  interface Window {
    __quillmereFlush?: () => Promise<void>;
  }
}

if (typeof window !== 'undefined' && !window.__quillmereFlush) window.__quillmereFlush = writesSettled;
let pendingOpen: Promise<SqlConnection | null> | null = null;

async function open(): Promise<SqlConnection | null> {
  try {
    const db = await SqlConnection.load(DATABASE);
    await initSchema(db);
    openConnection = db;
    return db;
  } catch (error) {
    logFailure('Failed to initialize database:', error);
    return null;
  } finally {
    pendingOpen = null;
  }
}

/** Starts opening the page's database (and checking its layout) ahead of the first read. */
export function openDatabaseEarly(): void {
  void getDb();
}

/**
 * The page's database connection, opened on first use and shared by every
 * caller of this page load. Resolves null outside the desktop host or when the
 * open failed (the next call then opens again); never rejects.
 */
export function getDb(): Promise<SqlConnection | null> {
  if (openConnection) return Promise.resolve(openConnection);
  if (pendingOpen) return pendingOpen;
  if (!isDesktopHost()) return Promise.resolve(null);
  pendingOpen = open();
  return pendingOpen;
}
