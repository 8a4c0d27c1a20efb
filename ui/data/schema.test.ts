import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { SqlConnection } from './connection';
import { initSchema, SCHEMA_VERSION } from './schema';
import { selectInSagaScope, selectOutsideSagaScope } from './sagaScope';
import { SAGA_TABLES } from './tables/layout';
import { installBridge, queriesOf, removeBridge, type CommandArgs, type Handler } from './testing/fakeHost';
import { sqliteHost, type SqliteHost } from './testing/sqliteHost';

let host: SqliteHost;
let errors: ReturnType<typeof vi.spyOn>;

beforeEach(() => {
  host = sqliteHost();
  errors = vi.spyOn(console, 'error').mockImplementation(() => {});
});
afterEach(() => {
  host.dispose();
  removeBridge();
  vi.restoreAllMocks();
});

async function open(handler: Handler = host.handler) {
  const invoke = installBridge(handler);
  const db = await SqlConnection.load('sqlite:quillmere.db');
  await initSchema(db);
  return { db, invoke };
}

const columns = (table: string) => host.sql<{ name: string }>(`PRAGMA table_info(${table})`).map((c) => c.name);
const stamped = () => host.sql<{ user_version: number }>('PRAGMA user_version')[0]?.user_version;

/** Every statement the page sent, batches opened up, with the command that carried it. */
function sent(invoke: Awaited<ReturnType<typeof open>>['invoke']): string[] {
  return invoke.mock.calls.flatMap(([cmd, args]) => {
    const { query, statements } = (args ?? {}) as CommandArgs;
    const queries = statements ? (statements as { query: string }[]).map((s) => s.query) : [query ?? ''];
    return cmd === 'plugin:sql|load' ? [] : queries.map((q) => `${cmd.replace('plugin:sql|', '')}: ${q}`);
  });
}

/** A host on which a statement matching the pattern fails, alone or inside a batch. */
function failing(pattern: RegExp, error: string): Handler {
  return (cmd, args) => {
    const queries = [args.query ?? '', ...((args.statements ?? []) as { query: string }[]).map((s) => s.query)];
    if (queries.some((q) => pattern.test(q))) throw error;
    return host.handler(cmd, args);
  };
}

describe('initSchema', () => {
  it('lays out a fresh database: 18 tables in their final columns, the settings row, child indexes', async () => {
    await open();
    const tables = host.sql<{ name: string }>(
      "SELECT name FROM sqlite_master WHERE type = 'table' AND name != 'sqlite_sequence' ORDER BY name",
    );
    expect(tables.map((t) => t.name)).toEqual([
      'bestiary_flora',
      'chapter_snapshots',
      'chapters',
      'characters',
      'cultures',
      'factions',
      'items',
      'lexicon',
      'locations',
      'magic_systems',
      'notes',
      'novels',
      'plot_edges',
      'settings',
      'timeline_events',
      'timelines',
      'world_relationships',
      'writing_stats',
    ]);
    expect(columns('novels')).toEqual([
      'id',
      'title',
      'description',
      'image',
      'categories',
      'tags',
      'saga',
      'status',
      'metadata',
      'created_at',
      'updated_at',
      'plotting_data',
      'language',
    ]);
    expect(columns('chapters').slice(-4)).toEqual(['updated_at', 'plotting_color', 'arc_name', 'tension_level']);
    expect(columns('items')).toEqual([
      'id',
      'novel_id',
      'name',
      'type',
      'description',
      'image',
      'rarity',
      'parent_id',
      'parent_type',
      'metadata',
      'created_at',
      'updated_at',
      'secondary_novels',
    ]);
    expect(columns('plot_edges').slice(-2)).toEqual(['style_type', 'color']);
    expect(host.sql('SELECT * FROM settings')).toEqual([
      {
        id: 1,
        name: 'Escritor Anónimo',
        alias: '@autor',
        avatar: null,
        socials: '{}',
        theme: 'dark',
        daily_goal: 1000,
        streak: 0,
        last_write_date: null,
        updated_at: expect.any(String),
        ai_enabled: 0,
        ai_provider: 'openai',
        ai_metadata: '{}',
      },
    ]);
    const indexed = host.sql<{ name: string }>(
      "SELECT name FROM sqlite_master WHERE type = 'index' AND name LIKE 'idx_%'",
    );
    expect(indexed).toHaveLength(14);
    expect(stamped()).toBe(SCHEMA_VERSION);
    expect(errors).not.toHaveBeenCalled();
  });

  it('lays out a fresh database in three requests: the version read, the column read, one batch', async () => {
    const { invoke } = await open();
    expect(invoke.mock.calls.map(([cmd]) => cmd)).toEqual([
      'plugin:sql|load',
      'plugin:sql|select',
      'plugin:sql|select_batch',
      'plugin:sql|execute_batch',
    ]);
    expect(sent(invoke).at(-1)).toBe(`execute_batch: PRAGMA user_version = ${SCHEMA_VERSION}`);
  });

  it('reads only the version of a current database and changes nothing', async () => {
    await open();
    const before = host.sql('SELECT sql FROM sqlite_master ORDER BY name');
    const { invoke } = await open();
    expect(sent(invoke)).toEqual(['select: PRAGMA user_version']);
    expect(host.sql('SELECT sql FROM sqlite_master ORDER BY name')).toEqual(before);
    expect(errors).not.toHaveBeenCalled();
  });

  it('leaves a database stamped by a later version as it is', async () => {
    host.sql(`CREATE TABLE novels (id INTEGER PRIMARY KEY, title TEXT); PRAGMA user_version = ${SCHEMA_VERSION + 1};`);
    const { invoke } = await open();
    expect(sent(invoke)).toEqual(['select: PRAGMA user_version']);
    expect(columns('novels')).toEqual(['id', 'title']);
    expect(stamped()).toBe(SCHEMA_VERSION + 1);
  });

  it('checks an unstamped database of the current layout again, adds nothing and stamps it', async () => {
    await open();
    host.sql('PRAGMA user_version = 0');
    const { invoke } = await open();
    expect(sent(invoke).filter((q) => /ALTER|INSERT INTO settings \(id/.test(q) && !q.includes('OR IGNORE'))).toEqual(
      [],
    );
    expect(stamped()).toBe(SCHEMA_VERSION);
    expect(host.sql('SELECT count(*) AS n FROM settings')).toEqual([{ n: 1 }]);
  });

  it('brings an older database up to date, adding the second column of a pair when the first exists', async () => {
    host.sql(`
      CREATE TABLE novels (id INTEGER PRIMARY KEY AUTOINCREMENT, title TEXT NOT NULL, description TEXT,
        image TEXT, categories TEXT, tags TEXT, status TEXT DEFAULT 'active',
        created_at DATETIME DEFAULT CURRENT_TIMESTAMP, updated_at DATETIME DEFAULT CURRENT_TIMESTAMP);
      CREATE TABLE settings (id INTEGER PRIMARY KEY DEFAULT 1, name TEXT, alias TEXT, theme TEXT DEFAULT 'dark',
        daily_goal INTEGER DEFAULT 1000);
      INSERT INTO settings (id, name, alias, daily_goal) VALUES (1, 'Ana', '@ana', 750);
      CREATE TABLE factions (id INTEGER PRIMARY KEY AUTOINCREMENT, novel_id INTEGER, name TEXT NOT NULL,
        parent_id INTEGER);
      CREATE TABLE chapters (id INTEGER PRIMARY KEY AUTOINCREMENT, novel_id INTEGER, title TEXT,
        plotting_color TEXT DEFAULT '#ec4899');
    `);
    const { invoke } = await open();
    // Only the columns each table lacks (a table created now lacks the later ones), in the order they came.
    expect(sent(invoke).filter((q) => q.includes('ALTER'))).toEqual(
      [
        'settings ADD COLUMN streak INTEGER DEFAULT 0',
        'settings ADD COLUMN last_write_date TEXT',
        'settings ADD COLUMN ai_enabled INTEGER DEFAULT 0',
        "settings ADD COLUMN ai_provider TEXT DEFAULT 'openai'",
        "settings ADD COLUMN ai_metadata TEXT DEFAULT '{}'",
        'novels ADD COLUMN saga TEXT',
        "novels ADD COLUMN metadata TEXT DEFAULT '{}'",
        "chapters ADD COLUMN metadata TEXT DEFAULT '{}'",
        ...SAGA_TABLES.map((table) => `${table} ADD COLUMN secondary_novels TEXT DEFAULT '[]'`),
        'factions ADD COLUMN parent_type TEXT',
        'chapters ADD COLUMN arc_name TEXT',
        "novels ADD COLUMN plotting_data TEXT DEFAULT '{}'",
        'chapters ADD COLUMN tension_level INTEGER DEFAULT 1',
        "plot_edges ADD COLUMN style_type TEXT DEFAULT 'smoothstep'",
        "plot_edges ADD COLUMN color TEXT DEFAULT '#ec4899'",
        "novels ADD COLUMN language TEXT DEFAULT 'es-MX'",
      ].map((q) => `execute_batch: ALTER TABLE ${q}`),
    );
    expect(stamped()).toBe(SCHEMA_VERSION);
    expect(
      host.sql('SELECT name, alias, daily_goal, streak, ai_enabled, ai_provider, ai_metadata FROM settings'),
    ).toEqual([
      {
        name: 'Ana',
        alias: '@ana',
        daily_goal: 750,
        streak: 0,
        ai_enabled: 0,
        ai_provider: 'openai',
        ai_metadata: '{}',
      },
    ]);
    expect(columns('novels')).toEqual(expect.arrayContaining(['saga', 'metadata', 'plotting_data', 'language']));
    expect(columns('factions')).toEqual(['id', 'novel_id', 'name', 'parent_id', 'secondary_novels', 'parent_type']);
    expect(columns('chapters')).toEqual(
      expect.arrayContaining(['metadata', 'plotting_color', 'arc_name', 'tension_level']),
    );
  });

  it('goes on after a failing column addition, logs it under its table and leaves the database unstamped', async () => {
    host.sql('CREATE TABLE novels (id INTEGER PRIMARY KEY AUTOINCREMENT, title TEXT NOT NULL)');
    await open(failing(/ADD COLUMN (ai_enabled|saga) /, 'error returned from database: (code: 13) disk full'));
    expect(columns('settings')).toEqual(expect.arrayContaining(['ai_provider', 'ai_metadata']));
    expect(columns('settings')).not.toContain('ai_enabled');
    expect(columns('novels')).toEqual(['id', 'title', 'metadata', 'plotting_data', 'language']);
    expect(errors).toHaveBeenCalledWith('Migration error for settings table:', expect.stringContaining('disk full'));
    expect(errors).toHaveBeenCalledWith('General migration error:', expect.stringContaining('disk full'));
    expect(columns('world_relationships')).toContain('label');
    expect(stamped()).toBe(0);

    // The next open tries again and, with the disk freed, completes and stamps.
    errors.mockClear();
    await open();
    expect(columns('settings')).toContain('ai_enabled');
    expect(columns('novels')).toContain('saga');
    expect(stamped()).toBe(SCHEMA_VERSION);
    expect(errors).not.toHaveBeenCalled();
  });

  it('rejects with the error of a failing table creation and stamps nothing', async () => {
    const invoke = installBridge(failing(/CREATE TABLE IF NOT EXISTS chapters/, 'disk I/O error'));
    const db = await SqlConnection.load('sqlite:quillmere.db');
    await expect(initSchema(db)).rejects.toBe('disk I/O error');
    expect(queriesOf(invoke).at(-1)).toMatch(/^CREATE TABLE IF NOT EXISTS chapters/);
    expect(stamped()).toBe(0);
  });
});

describe('saga scope query', () => {
  it('finds rows by home novel or by linked novel, each once, and never by an id bound as text', async () => {
    const { db } = await open();
    host.sql(`
      INSERT INTO novels (id, title) VALUES (3, 'Uno'), (4, 'Dos'), (5, 'Tres');
      INSERT INTO characters (id, novel_id, name, secondary_novels) VALUES
        (1, 3, 'Aldara', '[5]'), (2, 4, 'Brann', '[]'), (3, 4, 'Cora', 'not json'), (4, 4, 'Dain', NULL);
    `);
    const names = async (ids: unknown[], order?: 'name') =>
      (await selectInSagaScope<{ name: string }>(db, 'characters', ids as number[], order)).map((r) => r.name);

    expect(await names([5])).toEqual(['Aldara']);
    expect(await names([3])).toEqual(['Aldara']);
    expect(await names([3, 5])).toEqual(['Aldara']);
    expect(await names([4], 'name')).toEqual(['Brann', 'Cora', 'Dain']);
    expect(await names(['5'])).toEqual([]);
    expect((await selectOutsideSagaScope<{ name: string }>(db, 'characters', 5)).map((r) => r.name)).toEqual([
      'Brann',
      'Cora',
      'Dain',
    ]);
  });

  it('writes the placeholder list twice and refuses a table outside the saga tables', async () => {
    const { db, invoke } = await open();
    await selectInSagaScope(db, 'timeline_events', [2, 9], 'created_at');
    const [query] = queriesOf(invoke, 'plugin:sql|select').slice(-1);
    expect(query).toMatch(
      /^SELECT \* FROM timeline_events WHERE novel_id IN \(\$1,\$2\) OR EXISTS .* WHERE value IN \(\$1,\$2\)\) ORDER BY created_at ASC$/,
    );
    expect(invoke).toHaveBeenLastCalledWith(
      'plugin:sql|select',
      expect.objectContaining({ values: [2, 9] }),
      undefined,
    );
    expect(() => selectInSagaScope(db, 'novels; DROP TABLE novels' as 'items', [1])).toThrow(/not a saga table/);
  });
});
