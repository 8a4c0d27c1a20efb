// The data store end to end: the pages open the database in a real browser against the loopback
// test host, and what they leave in the file is read back with the sqlite3 command-line shell.
import { execFile } from 'node:child_process';
import { mkdir, mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { promisify } from 'node:util';
import type { Page } from 'playwright-core';
import { afterAll, afterEach, beforeAll, describe, expect, it } from 'vitest';
import type { SqlConnection } from '../../ui/data/connection';
import { selectInSagaScope } from '../../ui/data/sagaScope';
import type { SagaTable } from '../../ui/data/tables/layout';
import { SCHEMA_VERSION } from '../../ui/data/schema';
import { openBrowser, type BrowserSession } from './support/browser';
import { invokeInPage, invokeOk } from './support/invoke';
import { eventually, startTestHost, type TestHost } from './support/testhost';

const db = 'sqlite:quillmere.db';
const run = promisify(execFile);

// ---------------------------------------------------------------------------------------------
// The layout every database has after the pages opened it. One column per entry:
// "name TYPE [NOT NULL] [=default] [PK|PK AUTO]"; AUTO marks AUTOINCREMENT.

const ID = 'id INTEGER PK AUTO';
const NOVEL = 'novel_id INTEGER';
const STAMPS = ['created_at DATETIME =CURRENT_TIMESTAMP', 'updated_at DATETIME =CURRENT_TIMESTAMP'];
const LINKED = "secondary_novels TEXT ='[]'";

const LAYOUT: Record<string, string[]> = {
  novels: [
    ID,
    'title TEXT NOT NULL',
    'description TEXT',
    'image TEXT',
    'categories TEXT',
    'tags TEXT',
    'saga TEXT',
    "status TEXT ='active'",
    "metadata TEXT ='{}'",
    ...STAMPS,
    "plotting_data TEXT ='{}'",
    "language TEXT ='es-MX'",
  ],
  chapters: [
    ID,
    NOVEL,
    'title TEXT',
    'content TEXT',
    'summary TEXT',
    'objective TEXT',
    'location TEXT',
    'characters TEXT',
    'order_index INTEGER',
    'word_count INTEGER =0',
    "status TEXT ='draft'",
    "metadata TEXT ='{}'",
    ...STAMPS,
    "plotting_color TEXT ='#ec4899'",
    'arc_name TEXT',
    'tension_level INTEGER =1',
  ],
  characters: [
    ID,
    NOVEL,
    'name TEXT NOT NULL',
    'description TEXT',
    'image TEXT',
    'role TEXT',
    "status TEXT ='active'",
    'biography TEXT',
    'metadata TEXT',
    ...STAMPS,
    LINKED,
  ],
  settings: [
    'id INTEGER =1 PK',
    "name TEXT ='Escritor Anónimo'",
    "alias TEXT ='@autor'",
    'avatar TEXT',
    "socials TEXT ='{}'",
    "theme TEXT ='dark'",
    'daily_goal INTEGER =1000',
    'streak INTEGER =0',
    'last_write_date TEXT',
    'updated_at DATETIME =CURRENT_TIMESTAMP',
    'ai_enabled INTEGER =0',
    "ai_provider TEXT ='openai'",
    "ai_metadata TEXT ='{}'",
  ],
  writing_stats: [ID, 'date TEXT', 'words_count INTEGER =0', 'goal INTEGER =1000'],
  locations: [
    ID,
    NOVEL,
    'name TEXT NOT NULL',
    'type TEXT',
    'description TEXT',
    'image TEXT',
    'parent_id INTEGER',
    'metadata TEXT',
    ...STAMPS,
    LINKED,
  ],
  items: [
    ID,
    NOVEL,
    'name TEXT NOT NULL',
    'type TEXT',
    'description TEXT',
    'image TEXT',
    'rarity TEXT',
    'parent_id INTEGER',
    'parent_type TEXT',
    'metadata TEXT',
    ...STAMPS,
    LINKED,
  ],
  factions: [
    ID,
    NOVEL,
    'name TEXT NOT NULL',
    'type TEXT',
    'description TEXT',
    'image TEXT',
    'motto TEXT',
    'parent_id INTEGER',
    'parent_type TEXT',
    'metadata TEXT',
    ...STAMPS,
    LINKED,
  ],
  magic_systems: [
    ID,
    NOVEL,
    'name TEXT NOT NULL',
    'type TEXT',
    'description TEXT',
    'power_source TEXT',
    'rules TEXT',
    'image TEXT',
    'metadata TEXT',
    ...STAMPS,
    LINKED,
  ],
  cultures: [
    ID,
    NOVEL,
    'name TEXT NOT NULL',
    'type TEXT',
    'description TEXT',
    'traditions TEXT',
    'beliefs TEXT',
    'image TEXT',
    'metadata TEXT',
    ...STAMPS,
    LINKED,
  ],
  timeline_events: [
    ID,
    NOVEL,
    'title TEXT NOT NULL',
    'event_date TEXT',
    'type TEXT',
    'description TEXT',
    'metadata TEXT',
    'image TEXT',
    ...STAMPS,
    LINKED,
  ],
  bestiary_flora: [
    ID,
    NOVEL,
    'name TEXT NOT NULL',
    'species_type TEXT',
    'description TEXT',
    'habitat TEXT',
    'metadata TEXT',
    'image TEXT',
    ...STAMPS,
    LINKED,
  ],
  notes: [ID, NOVEL, 'title TEXT', 'content TEXT', "color TEXT ='yellow'", ...STAMPS],
  chapter_snapshots: [ID, 'chapter_id INTEGER', 'content TEXT', 'note TEXT', STAMPS[0]!],
  timelines: [ID, NOVEL, 'title TEXT NOT NULL', 'description TEXT', "metadata TEXT ='{}'", ...STAMPS],
  plot_edges: [
    'id TEXT PK',
    NOVEL,
    'source TEXT',
    'target TEXT',
    'label TEXT',
    "type TEXT ='smoothstep'",
    "metadata TEXT ='{}'",
    "style_type TEXT ='smoothstep'",
    "color TEXT ='#ec4899'",
  ],
  lexicon: [ID, NOVEL, 'word TEXT NOT NULL', "type TEXT ='fantasy'", STAMPS[0]!],
  world_relationships: ['id TEXT PK', NOVEL, 'source TEXT', 'target TEXT', 'label TEXT'],
};

const TABLES = Object.keys(LAYOUT);
const SAGA_TABLES = [
  'characters',
  'locations',
  'items',
  'factions',
  'magic_systems',
  'cultures',
  'timeline_events',
  'bestiary_flora',
] as const satisfies readonly SagaTable[];
/** Every table that belongs to one novel, besides the snapshots that belong to a chapter. */
const NOVEL_TABLES = TABLES.filter((t) => !['novels', 'settings', 'writing_stats', 'chapter_snapshots'].includes(t));

// ---------------------------------------------------------------------------------------------
// sqlite3 command-line shell and the page

/** Runs the shell's commands, in order, on a database file; returns its output without the last newline. */
async function cli(file: string, ...commands: string[]): Promise<string> {
  const { stdout } = await run('sqlite3', [file, ...commands]);
  return stdout.replace(/\n$/, '');
}

async function cliRows<T = Record<string, unknown>>(file: string, ...commands: string[]): Promise<T[]> {
  const text = await cli(file, '.mode json', ...commands);
  return text === '' ? [] : (JSON.parse(text) as T[]);
}

/** The columns of a table in the notation of LAYOUT, in the table's order. */
function columnsOf(file: string, table: string): Promise<string> {
  return cli(
    file,
    `SELECT group_concat(c.name || ' ' || c.type || iif(c."notnull", ' NOT NULL', '') ||
       ifnull(' =' || c.dflt_value, '') ||
       iif(c.pk, iif(instr(upper(m.sql), 'AUTOINCREMENT'), ' PK AUTO', ' PK'), ''), char(10))
     FROM sqlite_master m, pragma_table_info(m.name) c WHERE m.name = '${table}'`,
  );
}

async function tableNames(file: string): Promise<string[]> {
  const text = await cli(
    file,
    "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name",
  );
  return text.split('\n');
}

const QUIET_MS = 500;

/** The SQL of a command's body: its query, or each statement of a batch. */
function statementsOf(body: string | null): string[] {
  try {
    const args = JSON.parse(body ?? '') as { query?: unknown; statements?: { query?: unknown }[] };
    const queries = args.statements ? args.statements.map((statement) => statement.query) : [args.query];
    return queries.filter((query): query is string => typeof query === 'string');
  } catch {
    return [];
  }
}

/** Statements that inspect or change the layout (the version read is not one of them). */
const isLayoutStatement = (query: string) =>
  /^(CREATE|ALTER|INSERT OR IGNORE INTO settings|PRAGMA user_version =|SELECT name FROM pragma_table_info)/.test(query);

/** Every SQL statement the page sent during the last start, in order. */
let sentOnOpen: string[] = [];

/**
 * Opens the dashboard and waits until the page has opened the database (its read of the layout
 * version was answered) and no host command has been in flight for a while. The channel long-poll
 * on /__events stays open all the time, so only commands are watched.
 */
async function openPages(page: Page, host: TestHost) {
  const inFlight = new Set<unknown>();
  let lastChange = Date.now();
  const isCommand = (url: string) => url.includes('/__ipc/');
  sentOnOpen = [];
  const started = (request: { url(): string; postData(): string | null }) => {
    if (!isCommand(request.url())) return;
    sentOnOpen.push(...statementsOf(request.postData()));
    inFlight.add(request);
    lastChange = Date.now();
  };
  const ended = (request: { url(): string }) => {
    if (!isCommand(request.url())) return;
    inFlight.delete(request);
    lastChange = Date.now();
  };
  page.on('request', started);
  page.on('requestfinished', ended);
  page.on('requestfailed', ended);
  try {
    const versionRead = page.waitForResponse(
      (response) =>
        isCommand(response.url()) && statementsOf(response.request().postData()).includes('PRAGMA user_version'),
    );
    await page.goto(host.url);
    await versionRead;
    await eventually(
      async () => (inFlight.size === 0 && Date.now() - lastChange >= QUIET_MS ? true : undefined),
      30_000,
    );
  } finally {
    page.off('request', started);
    page.off('requestfinished', ended);
    page.off('requestfailed', ended);
  }
}

async function execute(page: Page, query: string, values: unknown[] = []) {
  return invokeOk(page, 'plugin:sql|execute', { db, query, values }) as Promise<[number, number]>;
}

/** A handle whose statements go through the page's bridge, recording each statement sent. */
function pageConnection(page: Page, sent: { query: string; values: unknown[] }[]): SqlConnection {
  return {
    path: db,
    select: (query: string, values: unknown[] = []) => {
      sent.push({ query, values });
      return invokeOk(page, 'plugin:sql|select', { db, query, values });
    },
  } as unknown as SqlConnection;
}

function initErrors(errors: string[]) {
  return errors.filter((text) => /Failed to initialize database|migration error/i.test(text));
}

let browser: BrowserSession;
const roots: string[] = [];

async function newRoot(): Promise<{ root: string; file: string }> {
  const root = await mkdtemp(path.join(tmpdir(), 'qm-e2e-ds-'));
  roots.push(root);
  await mkdir(path.join(root, 'data'), { recursive: true });
  return { root, file: path.join(root, 'data', 'quillmere.db') };
}

/** Starts the host on the folder and opens the pages; console errors are collected afresh. */
async function startAndOpen(root: string): Promise<TestHost> {
  const host = await startTestHost({ root });
  browser.errors.length = 0;
  await openPages(browser.page, host);
  return host;
}

/**
 * Every table of LAYOUT with its columns, and no console error from the open. Columns added by
 * a migration sit at the end of an old table, so there only the set of columns can be compared.
 */
async function expectLayout(file: string, { inOrder }: { inOrder: boolean }) {
  expect(await tableNames(file)).toEqual([...TABLES].sort());
  const arrange = (columns: string[]) => (inOrder ? columns : [...columns].sort());
  for (const table of TABLES) {
    const columns = (await columnsOf(file, table)).split('\n');
    expect({ table, columns: arrange(columns) }).toEqual({ table, columns: arrange(LAYOUT[table]!) });
  }
  expect(initErrors(browser.errors)).toEqual([]);
}

beforeAll(async () => {
  browser = await openBrowser();
  // Nothing leaves the machine: every address but the test host's is refused.
  await browser.context.route(/^https?:\/\/(?!127\.0\.0\.1[:/])/, (route) => route.abort());
});

afterEach(async (context) => {
  if (context.task.result?.state === 'fail') await browser?.screenshot(`datastore-${context.task.name}`);
});

afterAll(async () => {
  await browser?.close();
  for (const root of roots) await rm(root, { recursive: true, force: true });
});

// ---------------------------------------------------------------------------------------------

describe('a fresh data folder', () => {
  let host: TestHost;
  let root: string;
  let file: string;

  beforeAll(async () => {
    ({ root, file } = await newRoot());
    host = await startAndOpen(root);
  });

  afterAll(async () => {
    expect(await host?.stop()).toBe(0);
  });

  it('gets the 18 tables with their columns, types, defaults and keys', async () => {
    await expectLayout(file, { inOrder: true });
  });

  it('gets a cascading foreign key on every table of a novel and on the snapshots', async () => {
    const keys = await cliRows(
      file,
      `SELECT m.name AS child, f."from", f."table", f."to", f.on_delete FROM sqlite_master m,
         pragma_foreign_key_list(m.name) f WHERE m.type = 'table' ORDER BY m.name`,
    );
    const expected = [
      ...NOVEL_TABLES.map((child) => ({ child, from: 'novel_id', table: 'novels', to: 'id', on_delete: 'CASCADE' })),
      { child: 'chapter_snapshots', from: 'chapter_id', table: 'chapters', to: 'id', on_delete: 'CASCADE' },
    ];
    expect(keys).toEqual(expect.arrayContaining(expected));
    expect(keys).toHaveLength(expected.length);
  });

  it('gets exactly the two unique constraints; any further index is a plain one on a parent column', async () => {
    const indexes = await cliRows<{ tbl: string; unique: number; origin: string; columns: string }>(
      file,
      `SELECT m.name AS tbl, i."unique", i.origin,
         (SELECT group_concat(ii.name) FROM pragma_index_info(i.name) ii) AS columns
       FROM sqlite_master m, pragma_index_list(m.name) i WHERE m.type = 'table'`,
    );
    const unique = indexes.filter((i) => i.unique && i.origin !== 'pk').map((i) => `${i.tbl}(${i.columns})`);
    expect(unique.sort()).toEqual(['lexicon(novel_id,word)', 'writing_stats(date)']);
    for (const index of indexes.filter((i) => i.origin === 'c')) {
      expect(index.unique).toBe(0);
      expect(['novel_id', 'chapter_id']).toContain(index.columns);
    }
  });

  it.each([
    ['the same word twice in one novel', 'lexicon', "INSERT INTO lexicon (novel_id, word) VALUES (1, 'Aldora')", true],
    ['the same word in another novel', 'lexicon', "INSERT INTO lexicon (novel_id, word) VALUES (2, 'Aldora')", false],
    ['a second row for one day', 'writing_stats', "INSERT INTO writing_stats (date) VALUES ('2026-03-01')", true],
  ])('%s in %s: refused %s', async (_case, table, statement, refused) => {
    const { page } = browser;
    await execute(page, "INSERT OR IGNORE INTO novels (id, title) VALUES (1, 'Uno'), (2, 'Dos')");
    if (table === 'lexicon') await execute(page, "INSERT OR IGNORE INTO lexicon (novel_id, word) VALUES (1, 'Aldora')");
    else await execute(page, "INSERT OR IGNORE INTO writing_stats (date) VALUES ('2026-03-01')");
    const outcome = await invokeInPage(page, 'plugin:sql|execute', { db, query: statement, values: [] });
    if (refused)
      expect(outcome).toMatchObject({ ok: false, error: expect.stringContaining('UNIQUE constraint failed') });
    else expect(outcome).toMatchObject({ ok: true });
  });

  it('is in write-ahead-log mode and holds the seed settings row', async () => {
    expect(await cli(file, 'PRAGMA journal_mode')).toBe('wal');
    expect(await cliRows(file, 'SELECT * FROM settings')).toEqual([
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
        updated_at: expect.stringMatching(/^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d$/),
        ai_enabled: 0,
        ai_provider: 'openai',
        ai_metadata: '{}',
      },
    ]);
  });

  describe('saga scope', () => {
    // Novel 3's row linked into 5, novel 4's row, novel 5's row linked into 3.
    const rows = [
      { key: 'a', novel: 3, linked: '[5]' },
      { key: 'b', novel: 4, linked: '[]' },
      { key: 'c', novel: 5, linked: '[3]' },
    ];

    beforeAll(async () => {
      const { page } = browser;
      await execute(page, "INSERT INTO novels (id, title) VALUES (3, 'Tres'), (4, 'Cuatro'), (5, 'Cinco')");
      for (const table of SAGA_TABLES) {
        const label = table === 'timeline_events' ? 'title' : 'name';
        for (const { key, novel, linked } of rows) {
          await execute(page, `INSERT INTO ${table} (novel_id, ${label}, secondary_novels) VALUES ($1, $2, $3)`, [
            novel,
            `${table}-${key}`,
            linked,
          ]);
        }
      }
    });

    it.each(
      SAGA_TABLES.flatMap(
        (table) =>
          [
            [table, [5], ['a', 'c']],
            [table, [3], ['a', 'c']],
            [table, [3, 5], ['a', 'c']],
            [table, [4], ['b']],
            [table, [4, 5], ['a', 'b', 'c']],
          ] as [SagaTable, number[], string[]][],
      ),
    )('%s in the scope of %j: rows %j, each once', async (table, ids, keys) => {
      const sent: { query: string; values: unknown[] }[] = [];
      const order = table === 'timeline_events' ? 'created_at' : 'name';
      const found = await selectInSagaScope<Record<string, unknown>>(
        pageConnection(browser.page, sent),
        table,
        ids,
        order,
      );
      const label = table === 'timeline_events' ? 'title' : 'name';
      const expected = keys.map((key) => `${table}-${key}`);
      // Timeline events made in the same second tie on created_at, so the order is not compared.
      expect(found.map((row) => row[label]).sort()).toEqual(expected);

      // The same statement in the sqlite3 shell, ids bound as integers.
      expect(sent).toHaveLength(1);
      const { query, values } = sent[0]!;
      expect(values).toEqual(ids);
      const params = ids.map((id, i) => `.parameter set $${i + 1} ${id}`);
      const byCli = await cliRows<Record<string, string>>(file, ...params, query);
      expect(byCli.map((row) => row[label]).sort()).toEqual(expected);
    });

    it('does not reach a linked row through an id given as text', async () => {
      const found = await invokeOk(browser.page, 'plugin:sql|select', {
        db,
        query:
          'SELECT name FROM characters WHERE novel_id = $1 OR EXISTS (SELECT 1 FROM json_each(secondary_novels) WHERE value = $1)',
        values: ['5'],
      });
      expect(found).toEqual([{ name: 'characters-c' }]);
    });
  });

  it('deletes a novel with everything that belongs to it, and nothing of other novels', async () => {
    const { page } = browser;
    const [doomed, kept] = [10, 11];
    await execute(page, "INSERT INTO novels (id, title) VALUES ($1, 'Condenada'), ($2, 'Superviviente')", [
      doomed,
      kept,
    ]);

    // The same history for both novels: two chapters with a snapshot each, one row of every table.
    for (const novel of [doomed, kept]) {
      for (const n of [1, 2]) {
        const [, chapter] = await execute(page, 'INSERT INTO chapters (novel_id, title, content) VALUES ($1, $2, $3)', [
          novel,
          `Capítulo ${n}`,
          '<p>Texto</p>',
        ]);
        await execute(page, 'INSERT INTO chapter_snapshots (chapter_id, content, note) VALUES ($1, $2, $3)', [
          chapter,
          '<p>Antes</p>',
          'copia',
        ]);
      }
      const other = novel === doomed ? kept : doomed;
      for (const table of SAGA_TABLES) {
        const label = table === 'timeline_events' ? 'title' : 'name';
        // Each novel's row is also linked into the other novel.
        await execute(page, `INSERT INTO ${table} (novel_id, ${label}, secondary_novels) VALUES ($1, $2, $3)`, [
          novel,
          `${table} de ${novel}`,
          JSON.stringify([other]),
        ]);
      }
      await execute(page, "INSERT INTO notes (novel_id, title, content) VALUES ($1, 'Nota', 'Recordar')", [novel]);
      await execute(page, "INSERT INTO timelines (novel_id, title) VALUES ($1, 'Cronología')", [novel]);
      await execute(page, "INSERT INTO plot_edges (id, novel_id, source, target) VALUES ($1, $2, 'n1', 'n2')", [
        `edge-${novel}`,
        novel,
      ]);
      await execute(page, "INSERT INTO lexicon (novel_id, word) VALUES ($1, 'Aldora')", [novel]);
      await execute(
        page,
        "INSERT INTO world_relationships (id, novel_id, source, target, label) VALUES ($1, $2, 'a', 'b', 'aliados')",
        [`rel-${novel}`, novel],
      );
    }

    const countOf = (novel: number) =>
      cliRows<Record<string, number>>(
        file,
        `SELECT ${NOVEL_TABLES.map((t) => `(SELECT count(*) FROM ${t} WHERE novel_id = ${novel}) AS ${t}`).join(', ')},
           (SELECT count(*) FROM chapter_snapshots s JOIN chapters c ON c.id = s.chapter_id
             WHERE c.novel_id = ${novel}) AS chapter_snapshots`,
      );
    const each = (n: number) => Object.fromEntries([...NOVEL_TABLES, 'chapter_snapshots'].map((t) => [t, n]));
    const fullHistory = { ...each(1), chapters: 2, chapter_snapshots: 2 };
    expect(await countOf(doomed)).toEqual([fullHistory]);
    const snapshotsBefore = Number(await cli(file, 'SELECT count(*) FROM chapter_snapshots'));

    expect(await execute(page, 'DELETE FROM novels WHERE id = $1', [doomed])).toEqual([1, expect.any(Number)]);

    expect(await countOf(doomed)).toEqual([each(0)]);
    expect(await countOf(kept)).toEqual([fullHistory]);
    expect(Number(await cli(file, 'SELECT count(*) FROM chapter_snapshots'))).toBe(snapshotsBefore - 2);
    expect(await cli(file, `SELECT count(*) FROM novels WHERE id = ${doomed}`)).toBe('0');
    // Rows of the other novel keep the deleted id in their lists.
    expect(await cli(file, `SELECT DISTINCT secondary_novels FROM characters WHERE novel_id = ${kept}`)).toBe(
      `[${doomed}]`,
    );
  });

  it('is stamped with the layout version after one batch of layout statements', async () => {
    expect(await cli(file, 'PRAGMA user_version')).toBe(String(SCHEMA_VERSION));
    expect(sentOnOpen.filter((q) => q === 'PRAGMA user_version')).toHaveLength(1);
    expect(sentOnOpen.filter(isLayoutStatement).at(-1)).toBe(`PRAGMA user_version = ${SCHEMA_VERSION}`);
  });

  it('is left unchanged by a second start, which reads the version and checks nothing', async () => {
    const before = await cli(file, '.dump');
    expect(await host.stop()).toBe(0);
    host = await startAndOpen(root);
    expect(await cli(file, '.dump')).toBe(before);
    expect(sentOnOpen.filter((q) => q === 'PRAGMA user_version')).toHaveLength(1);
    expect(sentOnOpen.filter(isLayoutStatement)).toEqual([]);
    expect(initErrors(browser.errors)).toEqual([]);
  });
});

describe('a database stamped by a later version', () => {
  let host: TestHost;
  let file: string;

  beforeAll(async () => {
    const prepared = await newRoot();
    file = prepared.file;
    // A layout this build does not know: a column of its own and no table of world relations.
    host = await startAndOpen(prepared.root);
    expect(await host.stop()).toBe(0);
    await cli(
      file,
      'ALTER TABLE novels ADD COLUMN subtitle TEXT',
      'DROP TABLE world_relationships',
      "INSERT INTO novels (id, title, subtitle) VALUES (3, 'Mareas del Futuro', 'segunda parte')",
      `PRAGMA user_version = ${SCHEMA_VERSION + 1}`,
    );
    host = await startAndOpen(prepared.root);
  });

  afterAll(async () => {
    expect(await host?.stop()).toBe(0);
  });

  it('is opened as it stands: no layout statement, its version and its own columns kept', async () => {
    expect(sentOnOpen.filter(isLayoutStatement)).toEqual([]);
    expect(await cli(file, 'PRAGMA user_version')).toBe(String(SCHEMA_VERSION + 1));
    expect(await tableNames(file)).not.toContain('world_relationships');
    expect(await cli(file, 'SELECT subtitle FROM novels WHERE id = 3')).toBe('segunda parte');
    expect(initErrors(browser.errors)).toEqual([]);
  });

  it('shows its novels in the library', async () => {
    const { page } = browser;
    await page.goto(new URL('/novelas', host.url).href);
    await page.getByRole('heading', { level: 3, name: 'Mareas del Futuro' }).waitFor();
  });
});

// ---------------------------------------------------------------------------------------------

describe('a database of an older layout', () => {
  let host: TestHost;
  let file: string;

  // Tables as an earlier version made them: columns missing, some tables absent, and of the pairs
  // added together (factions' parent columns, plot_edges' style_type and color, chapters'
  // plotting_color and arc_name) only the first column present.
  const OLD_SCHEMA = [
    `CREATE TABLE novels (id INTEGER PRIMARY KEY AUTOINCREMENT, title TEXT NOT NULL, description TEXT, image TEXT,
       categories TEXT, tags TEXT, status TEXT DEFAULT 'active', created_at DATETIME DEFAULT CURRENT_TIMESTAMP,
       updated_at DATETIME DEFAULT CURRENT_TIMESTAMP)`,
    `CREATE TABLE chapters (id INTEGER PRIMARY KEY AUTOINCREMENT, novel_id INTEGER, title TEXT, content TEXT,
       summary TEXT, objective TEXT, location TEXT, characters TEXT, order_index INTEGER, word_count INTEGER DEFAULT 0,
       status TEXT DEFAULT 'draft', created_at DATETIME DEFAULT CURRENT_TIMESTAMP,
       updated_at DATETIME DEFAULT CURRENT_TIMESTAMP, plotting_color TEXT DEFAULT '#ec4899',
       FOREIGN KEY (novel_id) REFERENCES novels(id) ON DELETE CASCADE)`,
    `CREATE TABLE characters (id INTEGER PRIMARY KEY AUTOINCREMENT, novel_id INTEGER, name TEXT NOT NULL,
       description TEXT, image TEXT, role TEXT, status TEXT DEFAULT 'active',
       created_at DATETIME DEFAULT CURRENT_TIMESTAMP, updated_at DATETIME DEFAULT CURRENT_TIMESTAMP,
       FOREIGN KEY (novel_id) REFERENCES novels(id) ON DELETE CASCADE)`,
    `CREATE TABLE settings (id INTEGER PRIMARY KEY DEFAULT 1, name TEXT DEFAULT 'Escritor Anónimo',
       alias TEXT DEFAULT '@autor', avatar TEXT, socials TEXT DEFAULT '{}', theme TEXT DEFAULT 'dark',
       daily_goal INTEGER DEFAULT 1000, updated_at DATETIME DEFAULT CURRENT_TIMESTAMP)`,
    `CREATE TABLE writing_stats (id INTEGER PRIMARY KEY AUTOINCREMENT, date TEXT UNIQUE,
       words_count INTEGER DEFAULT 0, goal INTEGER DEFAULT 1000)`,
    `CREATE TABLE locations (id INTEGER PRIMARY KEY AUTOINCREMENT, novel_id INTEGER, name TEXT NOT NULL, type TEXT,
       description TEXT, image TEXT, parent_id INTEGER, metadata TEXT, created_at DATETIME DEFAULT CURRENT_TIMESTAMP,
       updated_at DATETIME DEFAULT CURRENT_TIMESTAMP, FOREIGN KEY (novel_id) REFERENCES novels(id) ON DELETE CASCADE)`,
    `CREATE TABLE factions (id INTEGER PRIMARY KEY AUTOINCREMENT, novel_id INTEGER, name TEXT NOT NULL, type TEXT,
       description TEXT, image TEXT, motto TEXT, metadata TEXT, created_at DATETIME DEFAULT CURRENT_TIMESTAMP,
       updated_at DATETIME DEFAULT CURRENT_TIMESTAMP, parent_id INTEGER,
       FOREIGN KEY (novel_id) REFERENCES novels(id) ON DELETE CASCADE)`,
    `CREATE TABLE items (id INTEGER PRIMARY KEY AUTOINCREMENT, novel_id INTEGER, name TEXT NOT NULL, type TEXT,
       description TEXT, image TEXT, rarity TEXT, metadata TEXT, created_at DATETIME DEFAULT CURRENT_TIMESTAMP,
       updated_at DATETIME DEFAULT CURRENT_TIMESTAMP, FOREIGN KEY (novel_id) REFERENCES novels(id) ON DELETE CASCADE)`,
    `CREATE TABLE plot_edges (id TEXT PRIMARY KEY, novel_id INTEGER, source TEXT, target TEXT, label TEXT,
       type TEXT DEFAULT 'smoothstep', metadata TEXT DEFAULT '{}', style_type TEXT DEFAULT 'smoothstep',
       FOREIGN KEY (novel_id) REFERENCES novels(id) ON DELETE CASCADE)`,
  ];
  const OLD_ROWS = [
    "INSERT INTO novels (id, title, description, categories, tags, status) VALUES (7, 'Crónicas de Aldora', 'Una saga', '[\"Fantasía\"]', '[\"magia\"]', 'completed')",
    "INSERT INTO chapters (id, novel_id, title, content, order_index, word_count, status, plotting_color) VALUES (21, 7, 'El inicio', '<p>Había una vez</p>', 0, 3, 'published', '#123456')",
    "INSERT INTO characters (id, novel_id, name, role) VALUES (31, 7, 'Lyra', 'protagonista')",
    "INSERT INTO settings (id, name, alias, theme, daily_goal) VALUES (1, 'Ana', '@ana', 'light', 500)",
    "INSERT INTO writing_stats (date, words_count, goal) VALUES ('2025-01-02', 640, 500)",
    "INSERT INTO locations (id, novel_id, name, parent_id) VALUES (41, 7, 'Puerto Gris', NULL)",
    "INSERT INTO factions (id, novel_id, name, motto, parent_id) VALUES (51, 7, 'La Orden', 'Luz', 41)",
    "INSERT INTO items (id, novel_id, name, rarity) VALUES (61, 7, 'Espada', 'rara')",
    "INSERT INTO plot_edges (id, novel_id, source, target, label, style_type) VALUES ('e1', 7, 'c21', 'c22', 'causa', 'step')",
  ];
  // What the old rows hold afterwards: their own values, and the new columns' defaults.
  const AFTER: [string, Record<string, unknown>][] = [
    [
      'novels',
      {
        id: 7,
        title: 'Crónicas de Aldora',
        description: 'Una saga',
        categories: '["Fantasía"]',
        tags: '["magia"]',
        status: 'completed',
        saga: null,
        metadata: '{}',
        plotting_data: '{}',
        language: 'es-MX',
      },
    ],
    [
      'chapters',
      {
        id: 21,
        novel_id: 7,
        title: 'El inicio',
        content: '<p>Había una vez</p>',
        order_index: 0,
        word_count: 3,
        status: 'published',
        plotting_color: '#123456',
        metadata: '{}',
        arc_name: null,
        tension_level: 1,
      },
    ],
    [
      'characters',
      {
        id: 31,
        novel_id: 7,
        name: 'Lyra',
        role: 'protagonista',
        status: 'active',
        biography: null,
        metadata: null,
        secondary_novels: '[]',
      },
    ],
    [
      'settings',
      {
        id: 1,
        name: 'Ana',
        alias: '@ana',
        theme: 'light',
        daily_goal: 500,
        streak: 0,
        last_write_date: null,
        ai_enabled: 0,
        ai_provider: 'openai',
        ai_metadata: '{}',
      },
    ],
    ['writing_stats', { date: '2025-01-02', words_count: 640, goal: 500 }],
    ['locations', { id: 41, name: 'Puerto Gris', secondary_novels: '[]' }],
    ['factions', { id: 51, name: 'La Orden', motto: 'Luz', parent_id: 41, parent_type: null, secondary_novels: '[]' }],
    ['items', { id: 61, name: 'Espada', rarity: 'rara', parent_id: null, parent_type: null, secondary_novels: '[]' }],
    ['plot_edges', { id: 'e1', label: 'causa', type: 'smoothstep', style_type: 'step', color: '#ec4899' }],
  ];

  beforeAll(async () => {
    const prepared = await newRoot();
    file = prepared.file;
    await cli(file, ...OLD_SCHEMA, ...OLD_ROWS);
    host = await startAndOpen(prepared.root);
  });

  afterAll(async () => {
    expect(await host?.stop()).toBe(0);
  });

  it('gains every table and column it lacked, in one batch, and is stamped', async () => {
    await expectLayout(file, { inOrder: false });
    expect(await cli(file, 'PRAGMA user_version')).toBe(String(SCHEMA_VERSION));
  });

  it.each(AFTER)('keeps the values of its %s row and gives it the new defaults', async (table, expected) => {
    const [row, ...more] = await cliRows(file, `SELECT * FROM ${table}`);
    expect(more).toEqual([]);
    expect(row).toMatchObject(expected);
  });
});
