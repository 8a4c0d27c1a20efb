// Long lists in a real browser against the loopback test host: a workspace of 1,000 chapters and
// a library of 200 novels draw only the cards near the screen, yet every card is reached by
// scrolling, in its order and column, with its menu, and a new chapter takes its place at the end.
import type { Page } from 'playwright-core';
import { beforeAll, describe, expect, it } from 'vitest';
import type { BrowserSession } from './support/browser';
import { executeInPage } from './support/invoke';
import { scrollToEnd, tabThrough } from './support/longList';
import { useHostAndBrowser, WIDE } from './support/session';
import { sqliteCli, type TestHost } from './support/testhost';

let host: TestHost;
let browser: BrowserSession;
let novelId = 0;

const CHAPTERS = 1000;
const NOVELS = 200;

const query = (sql: string) => sqliteCli(host, 'quillmere.db', sql);

/** n rows numbered 1..n through a recursive count, in one statement. */
const numbered = (n: number) => `WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ${n})`;

const cardHeading = (page: Page, testId: string, title: string) =>
  page.getByTestId(testId).filter({ has: page.getByRole('heading', { name: title, exact: true }) });

useHostAndBrowser('longlists', (started) => ({ host, browser } = started), { viewport: WIDE });

beforeAll(async () => {
  const { page } = browser;
  await page.goto(host.url);
  await page.getByTestId('author-card').getByText('Escritor Anónimo').waitFor(); // the database is laid out
  [, novelId] = await executeInPage(page, "INSERT INTO novels (title) VALUES ('Mil y un capítulos')");
  await executeInPage(
    page,
    `${numbered(CHAPTERS)} INSERT INTO chapters (novel_id, title, order_index, word_count)
       SELECT $1, 'Capítulo ' || i, i, i * 10 FROM n`,
    [novelId],
  );
  await executeInPage(
    page,
    `${numbered(NOVELS - 1)} INSERT INTO novels (title, created_at) SELECT 'Novela ' || i, datetime('2020-01-01', '+' || i || ' days') FROM n`,
  );
});

describe('a workspace of 1,000 chapters', () => {
  const cards = (page: Page) => page.getByTestId('chapter-card');

  beforeAll(async () => {
    const { page } = browser;
    await page.goto(new URL(`/novelas/editor?id=${novelId}`, host.url).href);
    await cardHeading(page, 'chapter-card', 'Capítulo 1').waitFor();
  });

  it('draws the cards near the screen, the last one at the end of the scroll, in its column', async () => {
    const { page } = browser;
    expect(await cards(page).count()).toBeLessThan(100);
    const firstLeft = await cards(page)
      .first()
      .evaluate((card) => card.getBoundingClientRect().left);

    await scrollToEnd(page);
    const last = cardHeading(page, 'chapter-card', `Capítulo ${CHAPTERS}`);
    await last.waitFor();
    expect(await last.isVisible()).toBe(true);
    expect(await cards(page).last().textContent()).toContain(`Capítulo ${CHAPTERS}`);
    expect(await cards(page).count()).toBeLessThan(100);
    // 1,000 cards in three columns: the last one starts a row, in the first column.
    expect(await last.evaluate((card) => card.getBoundingClientRect().left)).toBe(firstLeft);
    expect(await last.textContent()).toMatch(/10[.,]000 palabras/);
  });

  it('archives the last chapter from its menu', async () => {
    const { page } = browser;
    const last = cardHeading(page, 'chapter-card', `Capítulo ${CHAPTERS}`);
    await last.getByRole('button', { name: 'Opciones del capítulo' }).click();
    await page.getByRole('menu').getByRole('menuitem', { name: 'Archivar' }).click();
    await last.getByText('Archivado').waitFor();
    expect(await query(`SELECT status FROM chapters WHERE title = 'Capítulo ${CHAPTERS}'`)).toBe('archived');
    expect(await page.getByRole('menu').count()).toBe(0);
  });

  it('puts a new chapter after the last one', async () => {
    const { page } = browser;
    await page.getByRole('button', { name: 'Nuevo Capítulo' }).click();
    await page.getByRole('button', { name: 'Finalizar Edición' }).click();
    await cardHeading(page, 'chapter-card', 'Capítulo 1').waitFor();
    await scrollToEnd(page);
    await cardHeading(page, 'chapter-card', `Capítulo ${CHAPTERS + 1}`).waitFor();
    const titles = await cards(page).locator('h3').allTextContents();
    expect(titles.slice(-2)).toEqual([`Capítulo ${CHAPTERS}`, `Capítulo ${CHAPTERS + 1}`]);
    expect(await query(`SELECT order_index FROM chapters WHERE title = 'Capítulo ${CHAPTERS + 1}'`)).toBe(
      String(CHAPTERS + 1),
    );
  });

  it('reaches the last chapter in the list view too, one card under the other', async () => {
    const { page } = browser;
    await page.evaluate(() => window.scrollTo(0, 0));
    await page.getByRole('button', { name: 'Vista de Lista' }).click();
    await cardHeading(page, 'chapter-card', 'Capítulo 1').waitFor();
    expect(await cards(page).count()).toBeLessThan(60);
    await scrollToEnd(page);
    const last = cardHeading(page, 'chapter-card', `Capítulo ${CHAPTERS + 1}`);
    await last.waitFor();
    const lefts = await cards(page).evaluateAll((all) => all.map((card) => card.getBoundingClientRect().left));
    expect(new Set(lefts).size).toBe(1);
    await last.getByRole('button', { name: 'Escribir' }).click();
    expect(await page.getByLabel('Título del capítulo').inputValue()).toBe(`Capítulo ${CHAPTERS + 1}`);
    await page.getByRole('button', { name: 'Finalizar Edición' }).click();
  });

  it('walks the cards with Tab past the ones first drawn, each card its menu then "Escribir"', async () => {
    const { page } = browser;
    await page.evaluate(() => window.scrollTo(0, 0));
    const first = cardHeading(page, 'chapter-card', 'Capítulo 1');
    await first.getByRole('button', { name: 'Opciones del capítulo' }).focus();
    const { label } = await tabThrough(page, 2 * 40);
    const card = await page.evaluate(
      () => document.activeElement?.closest('article')?.querySelector('h3')?.textContent,
    );
    const focused = { label, card };
    expect(focused).toEqual({ label: 'Opciones del capítulo', card: 'Capítulo 41' });
  });
});

describe('a library of 200 novels', () => {
  const cards = (page: Page) => page.getByTestId('novel-card');

  beforeAll(async () => {
    const { page } = browser;
    await page.goto(new URL('/novelas', host.url).href);
    await page.getByRole('heading', { level: 1, name: 'Mis Novelas' }).waitFor();
    await cards(page).first().waitFor();
  });

  it('draws the cards near the screen and, at the end, the oldest novel and the create tile', async () => {
    const { page } = browser;
    expect(await cards(page).count()).toBeLessThan(60);
    // Newest first: the novel of the earliest day is last.
    await scrollToEnd(page);
    const oldest = cardHeading(page, 'novel-card', 'Novela 1');
    await oldest.waitFor();
    expect(await page.getByText('Empezar nueva obra').isVisible()).toBe(true);
    expect(await cards(page).count()).toBeLessThan(60);

    await oldest.hover();
    await oldest.getByRole('button', { name: 'Acciones' }).click();
    await page.getByRole('menu').getByRole('menuitem', { name: 'Archivar' }).click();
    await page.getByRole('dialog', { name: 'Archivar Obra' }).getByRole('button', { name: 'Archivar' }).click();
    await expect.poll(() => query("SELECT status FROM novels WHERE title = 'Novela 1'")).toBe('archived');
  });

  it('reaches the last row of the list view', async () => {
    const { page } = browser;
    await page.evaluate(() => window.scrollTo(0, 0));
    await page.getByRole('button', { name: 'Lista', exact: true }).click();
    const rows = page.getByTestId('novel-row');
    await rows.first().waitFor();
    expect(await rows.count()).toBeLessThan(60);
    await scrollToEnd(page);
    const oldest = rows.filter({ has: page.getByText('Novela 1', { exact: true }) });
    await oldest.waitFor();
    expect(await rows.last().getByText('Novela 1', { exact: true }).count()).toBe(1);
    await oldest.click();
    await page.getByRole('heading', { level: 1, name: 'Novela 1' }).waitFor();
  });
});
