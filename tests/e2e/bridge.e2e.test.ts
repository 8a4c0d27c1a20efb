// The host bridge in a real browser against the real services: a page of the asset table,
// served by the loopback test host, talks to the SQL and shell services through invoke.
import { existsSync } from 'node:fs';
import path from 'node:path';
import { beforeAll, describe, expect, it } from 'vitest';
import { type BrowserSession } from './support/browser';
import { useHostAndBrowser } from './support/session';
import { invokeInPage, invokeOk } from './support/invoke';
import { eventually, openedLinks, sqliteCli, type TestHost } from './support/testhost';

const db = 'sqlite:quillmere.db';

let host: TestHost;
let browser: BrowserSession;

useHostAndBrowser('bridge', (started) => ({ host, browser } = started));

beforeAll(async () => {
  await browser.page.goto(host.url);
  await browser.page.waitForFunction(() => '__QUILLMERE__' in window);
});

describe('SQL through the bridge', () => {
  it('loads the database, creates a table, inserts and selects typed rows', async () => {
    const { page } = browser;
    expect(await invokeOk(page, 'plugin:sql|load', { db })).toBe(db);
    // A table changes no row; the last row id is whatever the connection inserted before.
    const [created] = (await invokeOk(page, 'plugin:sql|execute', {
      db,
      query:
        'CREATE TABLE bridge_probe (id INTEGER PRIMARY KEY AUTOINCREMENT, title TEXT NOT NULL, ' +
        'words INTEGER, score REAL, tags TEXT, created_at DATETIME DEFAULT CURRENT_TIMESTAMP)',
      values: [],
    })) as [number, number];
    expect(created).toBe(0);
    expect(
      await invokeOk(page, 'plugin:sql|execute', {
        db,
        query: 'INSERT INTO bridge_probe (title, words, score, tags) VALUES ($1, $2, $3, $4)',
        values: ['Capítulo «uno»', 1200, 2.5, ['a', 'b']],
      }),
    ).toEqual([1, 1]);

    const rows = (await invokeOk(page, 'plugin:sql|select', {
      db,
      query: 'SELECT id, title, words, score, tags, created_at FROM bridge_probe WHERE words = $1',
      values: [1200],
    })) as Record<string, unknown>[];
    expect(rows).toEqual([
      {
        id: 1,
        title: 'Capítulo «uno»',
        words: 1200,
        score: 2.5,
        tags: '["a","b"]',
        created_at: expect.stringMatching(/^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d$/),
      },
    ]);

    // What the page wrote is in the file, which was created in write-ahead-log mode.
    expect(await sqliteCli(host, 'quillmere.db', 'pragma journal_mode')).toBe('wal');
    expect(await sqliteCli(host, 'quillmere.db', 'SELECT id, title, typeof(words), words FROM bridge_probe')).toBe(
      '1|Capítulo «uno»|integer|1200',
    );
  });

  it("returns each row's keys in column order", async () => {
    const rows = (await invokeOk(browser.page, 'plugin:sql|select', {
      db,
      query: 'SELECT 1 AS zeta, 2 AS alpha, 3 AS middle',
      values: [],
    })) as Record<string, unknown>[];
    expect(Object.keys(rows[0]!)).toEqual(['zeta', 'alpha', 'middle']);
  });

  it.each([
    ['a command outside the permission set', 'plugin:sql|close', { db }, 'Command plugin:sql|close not allowed by ACL'],
    [
      'a statement on a missing table',
      'plugin:sql|select',
      { db, query: 'SELECT * FROM missing_table', values: [] },
      'error returned from database: (code: 1) no such table: missing_table',
    ],
  ])('rejects %s with the plain refusal text', async (_case, cmd, args, text) => {
    expect(await invokeInPage(browser.page, cmd, args)).toEqual({ ok: false, error: text, errorType: 'string' });
  });
});

describe('bridge key', () => {
  it('finishes a request with a wrong key with an empty refusal, runs nothing and logs no key', async () => {
    const script = await (await fetch(new URL('__qm/init.js', host.url))).text();
    const realKey = /"key":"([0-9a-f]+)"/.exec(script)?.[1];
    expect(realKey).toMatch(/^[0-9a-f]{64}$/);

    const response = await fetch(new URL(`__ipc/${encodeURIComponent('plugin:sql|load')}`, host.url), {
      method: 'POST',
      headers: { 'Content-Type': 'application/json', 'Quillmere-Key': 'f'.repeat(64) },
      body: JSON.stringify({ db: 'sqlite:wrong-key.db' }),
    });
    expect(response.status).toBe(403);
    expect(response.headers.get('Quillmere-Result')).toBeNull();
    expect(await response.text()).toBe('');
    expect(existsSync(path.join(host.dataDir, 'wrong-key.db'))).toBe(false);

    await eventually(async () => (host.stderr().includes('bridge key did not match') ? true : undefined));
    expect(host.stderr()).not.toContain(realKey);
    expect(host.stderr()).not.toContain('f'.repeat(64));
  });
});

describe('shell service', () => {
  it('hands a web address to the default handler, directly and through a link that opens a new tab', async () => {
    const { page } = browser;
    expect(await invokeOk(page, 'plugin:shell|open', { path: 'https://example.org/quillmere' })).toBeNull();
    expect(await openedLinks(host)).toEqual(['https://example.org/quillmere']);

    await page.evaluate(() => {
      const link = document.createElement('a');
      link.href = 'https://example.org/enlace';
      link.target = '_blank';
      link.id = 'outward-link';
      link.textContent = 'enlace';
      document.body.append(link);
    });
    await page.click('#outward-link');
    await eventually(async () => ((await openedLinks(host)).length === 2 ? true : undefined));
    expect(await openedLinks(host)).toEqual(['https://example.org/quillmere', 'https://example.org/enlace']);
    expect(browser.context.pages()).toHaveLength(1);
  });
});

describe('page', () => {
  it('ran without console errors or uncaught exceptions', () => {
    expect(browser.errors).toEqual([]);
  });
});
