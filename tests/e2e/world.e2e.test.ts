// The worldbuilding page against the loopback test host: the world picker, a world's hub and the
// linking of its novels into every entry of the eight tables, read back with sqlite3.
import type { Page } from 'playwright-core';
import { beforeAll, describe, expect, it } from 'vitest';
import type { BrowserSession } from './support/browser';
import { executeInPage } from './support/invoke';
import { useHostAndBrowser, WIDE } from './support/session';
import { sqliteCli, type TestHost } from './support/testhost';
import { snapshot } from './support/snapshot';

let host: TestHost;
let browser: BrowserSession;
let a = 0;
let b = 0;
let other = 0;

const TABLES = [
  ['locations', 'name'],
  ['items', 'name'],
  ['factions', 'name'],
  ['magic_systems', 'name'],
  ['cultures', 'name'],
  ['timeline_events', 'title'],
  ['bestiary_flora', 'name'],
  ['characters', 'name'],
] as const;

const query = (sql: string) => sqliteCli(host, 'quillmere.db', sql);

/** The secondary_novels of every row of one owner, one line per table in table order. */
const listsOf = (novelId: number) =>
  query(
    TABLES.map(([table]) => `SELECT '${table}', secondary_novels FROM ${table} WHERE novel_id = ${novelId}`).join(
      ' UNION ALL ',
    ),
  );
const expectLists = async (novelId: number, list: string) =>
  expect(await listsOf(novelId)).toBe(TABLES.map(([table]) => `${table}|${list}`).join('\n'));

const box = (page: Page, title: string) => page.getByRole('checkbox', { name: title });
const tile = (page: Page, title: string) => page.getByTestId('novel-link').filter({ hasText: title });

async function openWorld(page: Page, name: string) {
  await page.goto(new URL('/worldbuilding', host.url).href);
  await page.getByTestId('world-card').filter({ hasText: name }).click();
  await page.getByText('Conectividad de Proyectos').waitFor();
}

useHostAndBrowser('world', (started) => ({ host, browser } = started), { viewport: WIDE });

beforeAll(async () => {
  const { page } = browser;
  await page.goto(host.url);
  await page.getByTestId('author-card').getByText('Escritor Anónimo').waitFor();
  const novel = async (title: string, saga: string | null, updated: string) =>
    (
      await executeInPage(page, 'INSERT INTO novels (title, saga, updated_at) VALUES ($1, $2, $3)', [
        title,
        saga,
        updated,
      ])
    )[1];
  a = await novel('El faro de Ilvana', 'Crónicas del Sur', '2026-03-01 10:00:00');
  b = await novel('La ciudad hundida', 'Crónicas del Sur', '2026-02-01 10:00:00');
  await novel('Nieve sobre Arden', '', '2026-01-01 10:00:00');
  other = await novel('Tierras del Norte', 'Norte', '2025-12-01 10:00:00');
  for (const [table, name] of TABLES) {
    const insert = `INSERT INTO ${table} (novel_id, ${name}, secondary_novels) VALUES ($1, $2, $3)`;
    await executeInPage(page, insert, [a, `${table} de A`, `[${b}]`]);
    await executeInPage(page, insert, [b, `${table} de B`, `[${a}]`]);
    await executeInPage(page, insert, [other, `${table} del Norte`, `[${b}]`]);
  }
});

describe('the world picker', () => {
  it('groups the novels of a saga into one world and shows a novel alone as its own', async () => {
    const { page } = browser;
    await page.goto(new URL('/worldbuilding', host.url).href);
    const cards = page.getByTestId('world-card');
    await cards.first().waitFor();
    await expect.poll(() => cards.count()).toBe(3);
    expect(await cards.locator('h3').allTextContents()).toEqual(['Crónicas del Sur', 'Nieve sobre Arden', 'Norte']);
    expect(await cards.filter({ hasText: 'Mundo Independiente' }).locator('h3').allTextContents()).toEqual([
      'Nieve sobre Arden',
    ]);
    await expect.poll(() => cards.first().textContent()).toContain('2 Novelas');
    await snapshot(page, 'world-picker', { fullPage: true });
    await page.getByPlaceholder('Buscar mundo o saga...').fill('norte');
    await expect.poll(() => cards.count()).toBe(1);
  });
});

describe('linking the novels of a world', () => {
  it('unlinks a novel from every entry of the world and links it again at the end', async () => {
    const { page } = browser;
    await openWorld(page, 'Crónicas del Sur');
    expect(await box(page, 'El faro de Ilvana').isChecked()).toBe(true);
    await snapshot(page, 'world-hub', { fullPage: true });

    await tile(page, 'La ciudad hundida').click();
    await expect.poll(() => listsOf(a)).toBe(TABLES.map(([table]) => `${table}|[]`).join('\n'));
    await expectLists(b, `[${a}]`);
    await expectLists(other, `[${b}]`);
    expect(await tile(page, 'La ciudad hundida').textContent()).toContain('Desconectado');

    await tile(page, 'La ciudad hundida').click();
    await expect.poll(() => listsOf(a)).toBe(TABLES.map(([table]) => `${table}|[${b}]`).join('\n'));
    await expectLists(b, `[${a}]`);
    await expectLists(other, `[${b}]`);
  });

  it('stores two toggles made in quick succession', async () => {
    const { page } = browser;
    const both = async () => `${await listsOf(a)}\n${await listsOf(b)}`;
    const expected = (listA: string, listB: string) =>
      [listA, listB].map((list) => TABLES.map(([table]) => `${table}|${list}`).join('\n')).join('\n');
    await openWorld(page, 'Crónicas del Sur');
    await tile(page, 'La ciudad hundida').click();
    await tile(page, 'El faro de Ilvana').click();
    await expect.poll(both).toBe(expected('[]', '[]'));
    await tile(page, 'El faro de Ilvana').click();
    await tile(page, 'La ciudad hundida').click();
    await expect.poll(both).toBe(expected(`[${b}]`, `[${a}]`));
    expect(await box(page, 'El faro de Ilvana').isChecked()).toBe(true);
  });

  it('changes no table when one table refuses the rewrite, and the box shows the stored state', async () => {
    const { page } = browser;
    await openWorld(page, 'Crónicas del Sur');
    await query(
      "CREATE TRIGGER no_factions BEFORE UPDATE ON factions BEGIN SELECT RAISE(ABORT, 'factions locked'); END;",
    );
    try {
      await tile(page, 'La ciudad hundida').click();
      await page.getByText('No se pudo sincronizar la novela').waitFor();
      await expect.poll(() => box(page, 'La ciudad hundida').isChecked()).toBe(true);
      await expectLists(a, `[${b}]`);
      await expectLists(b, `[${a}]`);
    } finally {
      await query('DROP TRIGGER no_factions');
    }
  });

  it('stores a character made from the characters card in the first linked novel', async () => {
    const { page } = browser;
    await openWorld(page, 'Crónicas del Sur');
    // Unlinking and linking again puts "El faro de Ilvana" after "La ciudad hundida".
    await tile(page, 'El faro de Ilvana').click();
    await expect.poll(() => listsOf(b)).toBe(TABLES.map(([table]) => `${table}|[]`).join('\n'));
    await tile(page, 'El faro de Ilvana').click();
    await expect.poll(() => listsOf(b)).toBe(TABLES.map(([table]) => `${table}|[${a}]`).join('\n'));
    await page.getByTestId('world-module').filter({ hasText: 'Personajes y Elenco' }).click();
    await page.getByRole('heading', { name: 'Elenco del Mundo' }).waitFor();
    await page.getByText('characters del Norte').waitFor();
    await page.getByRole('button', { name: /Nuevo Personaje/ }).click();
    await page.getByLabel('Nombre del Personaje').fill('Orla');
    await page.getByRole('button', { name: 'Guardar' }).click();
    await expect.poll(() => query("SELECT novel_id FROM characters WHERE name = 'Orla'")).toBe(String(b));
  });
});

describe('the sidebar entry', () => {
  it('"Worldbuilding" chosen while a section is open returns to the world\'s hub, at its top', async () => {
    const { page } = browser;
    await openWorld(page, 'Crónicas del Sur');
    await page.getByTestId('world-module').filter({ hasText: 'Personajes y Elenco' }).click();
    await page.getByRole('heading', { name: 'Elenco del Mundo' }).waitFor();
    await page.getByRole('navigation', { name: 'Principal' }).getByRole('link', { name: 'Worldbuilding' }).click();
    await page.getByRole('heading', { level: 1, name: 'Enciclopedia del Mundo' }).waitFor();
    expect(await page.getByTestId('world-module').count()).toBeGreaterThan(0);
    expect(await page.evaluate(() => window.scrollY)).toBe(0);
  });
});
