import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { emptySqlAnswer, installBridge, removeBridge, type CommandArgs } from './testing/fakeHost';

// getDb keeps its connection for the page load: each test loads a fresh module.
async function freshConnection() {
  vi.resetModules();
  return import('./connection');
}

/** A host whose SQL commands all succeed with empty answers. */
const emptySqlHost = emptySqlAnswer;

/** The layout's set-up runs as one batch, or statement by statement after the batch failed. */
const schemaRuns = (invoke: ReturnType<typeof installBridge>) =>
  invoke.mock.calls.filter(
    ([cmd, args]) =>
      cmd === 'plugin:sql|execute_batch' &&
      ((args as CommandArgs).statements as { query: string }[])[0]?.query.startsWith(
        'CREATE TABLE IF NOT EXISTS novels',
      ),
  ).length;

const loads = (invoke: ReturnType<typeof installBridge>) =>
  invoke.mock.calls.filter(([cmd]) => cmd === 'plugin:sql|load').length;

let errors: ReturnType<typeof vi.spyOn>;
beforeEach(() => {
  errors = vi.spyOn(console, 'error').mockImplementation(() => {});
});
afterEach(() => {
  removeBridge();
  vi.restoreAllMocks();
});

describe('getDb', () => {
  it('outside the host resolves null on every call and writes nothing to the console', async () => {
    const { getDb } = await freshConnection();
    const consoleCalls = (['log', 'info', 'warn', 'error', 'debug'] as const).map((level) => vi.spyOn(console, level));
    expect(await getDb()).toBeNull();
    expect(await getDb()).toBeNull();
    for (const spy of consoleCalls) expect(spy).not.toHaveBeenCalled();
  });

  it('gives early callers the one handle of a single load and schema run', async () => {
    const invoke = installBridge(emptySqlHost);
    const { getDb } = await freshConnection();
    const [first, second] = await Promise.all([getDb(), getDb()]);
    expect(first).not.toBeNull();
    expect(second).toBe(first);
    expect(await getDb()).toBe(first);
    expect(loads(invoke)).toBe(1);
    expect(schemaRuns(invoke)).toBe(1);
    expect(invoke).toHaveBeenCalledWith('plugin:sql|load', { db: 'sqlite:quillmere.db' }, undefined);
  });

  it('after a failed open gives every waiting caller null, logs it, and opens anew on the next call', async () => {
    let failCreate = true;
    const invoke = installBridge((cmd, args) => {
      const queries = [args.query, ...((args.statements ?? []) as { query: string }[]).map((s) => s.query)];
      if (failCreate && queries.some((q) => q?.startsWith('CREATE TABLE IF NOT EXISTS chapters')))
        throw 'disk I/O error';
      return emptySqlHost(cmd, args);
    });
    const { getDb } = await freshConnection();
    expect(await Promise.all([getDb(), getDb()])).toEqual([null, null]);
    expect(errors).toHaveBeenCalledWith('Failed to initialize database:', 'disk I/O error');
    expect(loads(invoke)).toBe(1);

    failCreate = false;
    expect(await getDb()).not.toBeNull();
    expect(loads(invoke)).toBe(2);
    expect(schemaRuns(invoke)).toBe(2);
  });
});

describe('SqlConnection', () => {
  async function loaded(handler: Parameters<typeof installBridge>[0]) {
    const invoke = installBridge(handler);
    const { SqlConnection } = await freshConnection();
    return { invoke, db: await SqlConnection.load('sqlite:quillmere.db') };
  }

  it('sends an empty values array when none is given and names the reply fields', async () => {
    const { invoke, db } = await loaded((cmd) => (cmd === 'plugin:sql|execute' ? [3, 42] : 'sqlite:quillmere.db'));
    expect(await db.execute('DELETE FROM notes')).toEqual({ rowsAffected: 3, lastInsertId: 42 });
    expect(invoke).toHaveBeenLastCalledWith(
      'plugin:sql|execute',
      { db: 'sqlite:quillmere.db', query: 'DELETE FROM notes', values: [] },
      undefined,
    );
  });

  it('applies un-awaited writes of one row one at a time in the order issued, the last value staying', async () => {
    // The fake host finishes each command after a random delay, as pooled
    // connections would; a write is applied to the row when it finishes.
    let row = '';
    let inFlight = 0;
    let mostInFlight = 0;
    const { db } = await loaded(async (cmd, args) => {
      if (cmd === 'plugin:sql|load') return args.db;
      inFlight++;
      mostInFlight = Math.max(mostInFlight, inFlight);
      await new Promise((resolve) => setTimeout(resolve, Math.random() * 4));
      inFlight--;
      if (args.values?.[0] === 'fails') throw 'error returned from database: (code: 5) database is locked';
      row = String(args.values?.[0]);
      return [1, 0];
    });

    const typed = Array.from({ length: 40 }, (_, i) => 'Capítulo uno'.slice(0, (i % 12) + 1) + i);
    const writes = typed.map((text, i) =>
      db.execute('UPDATE chapters SET title = $1 WHERE id = $2', [i === 20 ? 'fails' : text, 7]).catch((e) => e),
    );
    const outcomes = await Promise.all(writes);

    expect(mostInFlight).toBe(1);
    expect(outcomes[20]).toMatch(/database is locked/);
    expect(row).toBe(typed[39]);
  });

  it('settles only once every queued write, including ones queued meanwhile, has finished', async () => {
    const done: string[] = [];
    const { db } = await loaded(async (cmd, args) => {
      if (cmd === 'plugin:sql|load') return args.db;
      await new Promise((resolve) => setTimeout(resolve, 2));
      done.push(String(args.values?.[0]));
      if (args.values?.[0] === 'b') void db.execute('UPDATE t SET v = $1', ['c']);
      return [1, 0];
    });
    void db.execute('UPDATE t SET v = $1', ['a']);
    void db.execute('UPDATE t SET v = $1', ['b']).catch(() => undefined);
    await db.settled();
    expect(done).toEqual(['a', 'b', 'c']);
  });

  it('queues batches with the writes, sends default values, and lets selects go at once', async () => {
    const order: string[] = [];
    let releaseFirst!: () => void;
    const firstDone = new Promise<void>((resolve) => (releaseFirst = resolve));
    const { invoke, db } = await loaded(async (cmd, args) => {
      if (cmd === 'plugin:sql|load') return args.db;
      order.push(args.query ?? `batch of ${args.statements?.length}`);
      if (args.query === 'first') await firstDone;
      return cmd === 'plugin:sql|execute_batch'
        ? [
            [1, 5],
            [2, 6],
          ]
        : cmd === 'plugin:sql|select'
          ? [{ n: 1 }]
          : [1, 0];
    });

    const first = db.execute('first');
    const batch = db.executeBatch([{ query: 'a', values: [1] }, { query: 'b' }]);
    const rows = await db.select('SELECT 1 AS n');
    expect(rows).toEqual([{ n: 1 }]);
    expect([...order].sort()).toEqual(['SELECT 1 AS n', 'first']); // the batch waits for the first write

    releaseFirst();
    await first;
    expect(await batch).toEqual([
      { rowsAffected: 1, lastInsertId: 5 },
      { rowsAffected: 2, lastInsertId: 6 },
    ]);
    expect(order[2]).toBe('batch of 2');
    expect(invoke).toHaveBeenCalledWith(
      'plugin:sql|execute_batch',
      {
        db: 'sqlite:quillmere.db',
        statements: [
          { query: 'a', values: [1] },
          { query: 'b', values: [] },
        ],
      },
      undefined,
    );
  });

  it('sends one write of a burst that replaces a whole value, the last one, and answers every caller', async () => {
    const sent: unknown[] = [];
    let releaseFirst!: () => void;
    const firstDone = new Promise<void>((resolve) => (releaseFirst = resolve));
    const { db } = await loaded(async (cmd, args) => {
      if (cmd === 'plugin:sql|load') return args.db;
      sent.push(args.values?.[0]);
      if (args.values?.[0] === 'G') await firstDone;
      return [1, 0];
    });
    const query = 'UPDATE novels SET plotting_data = $1 WHERE id = $2';
    const first = db.executeLatest('board 7', query, ['G', 7]);
    await vi.waitFor(() => expect(sent).toEqual(['G']));
    const writes = ['Gi', 'Gir', 'Giro'].map((text) => db.executeLatest('board 7', query, [text, 7]));
    const other = db.executeLatest('board 8', query, ['otro', 8]);
    releaseFirst();
    expect(await Promise.all([first, ...writes, other])).toHaveLength(5);
    await db.settled();
    // The first was already on its way; the two that waited behind it gave way to the last.
    expect(sent).toEqual(['G', 'Giro', 'otro']);

    void db.executeLatest('board 7', query, ['Giro f', 7]);
    await db.settled();
    expect(sent.at(-1)).toBe('Giro f');
  });

  it('reads together once the writes issued before have finished', async () => {
    const order: string[] = [];
    let releaseWrite!: () => void;
    const written = new Promise<void>((resolve) => (releaseWrite = resolve));
    const { db } = await loaded(async (cmd, args) => {
      if (cmd === 'plugin:sql|load') return args.db;
      order.push(cmd);
      if (cmd === 'plugin:sql|execute') await written;
      return cmd === 'plugin:sql|select_batch' ? [[{ n: 1 }], []] : [1, 0];
    });
    void db.execute('UPDATE t SET v = 1');
    const read = db.selectTogether([{ query: 'SELECT 1 AS n' }, { query: 'SELECT 2', values: [3] }]);
    await new Promise((resolve) => setTimeout(resolve, 5));
    expect(order).toEqual(['plugin:sql|execute']);
    releaseWrite();
    expect(await read).toEqual([[{ n: 1 }], []]);
    expect(order).toEqual(['plugin:sql|execute', 'plugin:sql|select_batch']);
  });
});
