import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { SqlConnection } from './connection';
import { initSchema } from './schema';
import { selectInSagaScope, selectOutsideSagaScope } from './sagaScope';
import { installBridge, queriesOf, removeBridge, type Handler } from './testing/fakeHost';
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
    expect(errors).not.toHaveBeenCalled();
  });

  it('changes nothing on a second open: no ALTER is sent and nothing is logged', async () => {
    await open();
    const before = host.sql('SELECT sql FROM sqlite_master ORDER BY name');
    const { invoke } = await open();
    expect(queriesOf(invoke).filter((q) => q.startsWith('ALTER') || q.startsWith('INSERT'))).toEqual([]);
    expect(host.sql('SELECT sql FROM sqlite_master ORDER BY name')).toEqual(before);
    expect(errors).not.toHaveBeenCalled();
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
    await open();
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

  it('goes on after a failing column addition and logs it under its table', async () => {
    host.sql('CREATE TABLE novels (id INTEGER PRIMARY KEY AUTOINCREMENT, title TEXT NOT NULL)');
    await open((cmd, args) => {
      if (/ADD COLUMN (ai_enabled|saga) /.test(args.query ?? ''))
        throw 'error returned from database: (code: 13) disk full';
      return host.handler(cmd, args);
    });
    expect(columns('settings')).toEqual(expect.arrayContaining(['ai_provider', 'ai_metadata']));
    expect(columns('settings')).not.toContain('ai_enabled');
    expect(columns('novels')).toEqual(['id', 'title', 'metadata', 'plotting_data', 'language']);
    expect(errors).toHaveBeenCalledWith('Migration error for settings table:', expect.stringContaining('disk full'));
    expect(errors).toHaveBeenCalledWith('General migration error:', expect.stringContaining('disk full'));
    expect(columns('world_relationships')).toContain('label');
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
