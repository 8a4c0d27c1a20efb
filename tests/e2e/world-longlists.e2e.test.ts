// An encyclopedia section of 2,000 locations against the loopback test host: the grid draws only
// the cards near the screen, yet the last card is reached by scrolling, in its column, with the
// picture kept in its row, and opens on the whole stored row; search finds a card never drawn;
// Tab walks the cards past the first drawn ones; the world's lists leave the pictures out, and a
// resident's picture is read where it is shown. A timeline of 300 events draws only the entries
// near the screen and reaches its last, in the vertical view and in the lanes. Rows read with sqlite3.
import { execFileSync } from 'node:child_process';
import { mkdir, readFile } from 'node:fs/promises';
import path from 'node:path';
import type { Page, Response } from 'playwright-core';
import { beforeAll, describe, expect, it } from 'vitest';
import { artifactsDir, type BrowserSession } from './support/browser';
import { executeInPage } from './support/invoke';
import { scrollToEnd, tabThrough } from './support/longList';
import { useHostAndBrowser, WIDE } from './support/session';
import { sqliteCli, type TestHost } from './support/testhost';

let host: TestHost;
let browser: BrowserSession;
let picture = '';
let novelId = 0;

const PLACES = 2000;
const LAST = 'Lugar 2000';
const query = (sql: string) => sqliteCli(host, 'quillmere.db', sql);
const cards = (page: Page) => page.getByTestId('entry-card');
const sheet = (page: Page) => page.getByRole('dialog', { name: 'Ficha de ubicación' });

useHostAndBrowser('world-longlists', (started) => ({ host, browser } = started), { viewport: WIDE });

beforeAll(async () => {
  const { page } = browser;
  await page.goto(host.url);
  await page.getByTestId('author-card').getByText('Escritor Anónimo').waitFor();
  await mkdir(artifactsDir, { recursive: true });
  const file = path.join(artifactsDir, 'world-longlists-place.jpg');
  execFileSync('convert', ['-size', '320x180', 'plasma:', '-quality', '80', file]);
  picture = `data:image/jpeg;base64,${(await readFile(file)).toString('base64')}`;
  [, novelId] = await executeInPage(page, "INSERT INTO novels (title) VALUES ('Atlas')");
  await executeInPage(
    page,
    `WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ${PLACES})
       INSERT INTO locations (novel_id, name, type, metadata) SELECT $1, printf('Lugar %04d', i), 'Ciudad', '{}' FROM n`,
    [novelId],
  );
  await executeInPage(page, 'UPDATE locations SET image = $1 WHERE name = $2', [picture, LAST]);
  await page.goto(new URL('/worldbuilding', host.url).href);
  await page.getByTestId('world-card').filter({ hasText: 'Atlas' }).click();
  await page.getByTestId('world-module').filter({ hasText: 'Geografía y Ubicaciones' }).click();
  await page.getByRole('article', { name: 'Lugar 0001' }).waitFor();
});

describe('a section of 2,000 locations', () => {
  it('draws the cards near the screen; the last, reached by scrolling, shows its picture in its column', async () => {
    const { page } = browser;
    expect(picture.length).toBeGreaterThan(4096);
    expect(await cards(page).count()).toBeLessThan(100);
    // offsetLeft: a card still growing in has the place of its column all the same.
    const lefts = await cards(page).evaluateAll((all) => all.map((card) => (card as HTMLElement).offsetLeft));
    const columns = new Set(lefts).size;
    expect(columns).toBeGreaterThan(1);

    await scrollToEnd(page);
    const last = page.getByRole('article', { name: LAST });
    await last.waitFor();
    expect(await last.isVisible()).toBe(true);
    expect(await cards(page).last().getAttribute('aria-label')).toBe(LAST);
    expect(await cards(page).count()).toBeLessThan(100);
    expect(await last.evaluate((card) => (card as HTMLElement).offsetLeft)).toBe(
      [...new Set(lefts)].sort((a, b) => a - b)[(PLACES - 1) % columns],
    );
    await expect.poll(() => last.locator('img').getAttribute('src')).toBe(picture);
  });

  it('opens the last card on its whole row: a save keeps the picture kept in the row', async () => {
    const { page } = browser;
    await page.getByRole('article', { name: LAST }).click();
    await sheet(page).locator(`img[src="${picture}"]`).first().waitFor();
    await sheet(page)
      .getByRole('button', { name: /Sincronizar Atlas/ })
      .click();
    await page.getByText('Ubicación guardada correctamente').last().waitFor();
    await sheet(page).waitFor({ state: 'detached' });
    expect(await query(`SELECT length(image) = ${picture.length} FROM locations WHERE name = '${LAST}'`)).toBe('1');
    expect(await query(`SELECT substr(image, 1, 23) FROM locations WHERE name = '${LAST}'`)).toBe(
      'data:image/jpeg;base64,',
    );
  });

  it('finds by search a card far beyond the first drawn, and shows the start again once cleared', async () => {
    const { page } = browser;
    await page.evaluate(() => window.scrollTo(0, 0));
    const search = page.getByRole('searchbox', { name: 'Buscar reino, sector, ciudad...' });
    await search.fill('lugar 1500');
    await expect
      .poll(() => cards(page).evaluateAll((all) => all.map((c) => c.getAttribute('aria-label'))))
      .toEqual(['Lugar 1500']);
    await search.fill('');
    await page.getByRole('article', { name: 'Lugar 0001' }).waitFor();
    expect(await cards(page).first().getAttribute('aria-label')).toBe('Lugar 0001');
  });

  it('walks the cards with Tab past the ones first drawn', async () => {
    const { page } = browser;
    await page.evaluate(() => window.scrollTo(0, 0));
    await page.getByRole('article', { name: 'Lugar 0001' }).getByRole('button', { name: 'Eliminar' }).focus();
    const focused = await tabThrough(page, 60);
    expect(focused).toEqual({ label: 'Eliminar', card: 'Lugar 0061' });
  });

  it("opens the world without the pictures kept in rows; the last place's resident shows its own", async () => {
    const { page } = browser;
    await executeInPage(
      page,
      `INSERT INTO characters (novel_id, name, role, image, metadata)
         SELECT $1, 'Ilse', 'Farera', $2, json_object('vitals', json_object('location_id', id)) FROM locations WHERE name = $3`,
      [novelId, picture, LAST],
    );
    const replies: Array<Promise<string>> = [];
    const listen = (response: Response) => {
      if (decodeURIComponent(response.url()).endsWith('plugin:sql|select_batch')) replies.push(response.text());
    };
    page.on('response', listen);
    await page.goto(new URL('/worldbuilding', host.url).href);
    await page.getByTestId('world-card').filter({ hasText: 'Atlas' }).click();
    await expect.poll(() => replies.length).toBe(1);
    page.off('response', listen);
    const world = await replies[0]!;
    expect(world).toContain('Ilse');
    expect(world).toContain(LAST);
    expect(world).not.toContain('data:image');

    await page.getByTestId('world-module').filter({ hasText: 'Geografía y Ubicaciones' }).click();
    await page.getByRole('article', { name: 'Lugar 0001' }).waitFor();
    await scrollToEnd(page);
    await page.getByRole('article', { name: LAST }).click();
    await sheet(page).getByRole('button', { name: 'Sociedad', exact: true }).click();
    await sheet(page).getByText('1 Residente').waitFor();
    await expect
      .poll(() => sheet(page).getByRole('listitem').filter({ hasText: 'Farera' }).locator('img').getAttribute('src'))
      .toBe(picture);
    await sheet(page).getByRole('button', { name: 'VOLVER' }).click();
    await sheet(page).waitFor({ state: 'detached' });
  });
});

describe('a timeline of 300 events', () => {
  const EVENTS = 300;
  const entries = (page: Page) => page.getByTestId('timeline-entry');

  beforeAll(async () => {
    const { page } = browser;
    // Stored newest first: the timeline orders them by their sort date.
    await executeInPage(
      page,
      `WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ${EVENTS})
         INSERT INTO timeline_events (novel_id, title, type, event_date, metadata)
         SELECT $1, printf('Evento %03d', ${EVENTS + 1} - i), 'Batalla', printf('Año %d', ${EVENTS + 1} - i),
                json_object('sort_date', ${EVENTS + 1} - i) FROM n`,
      [novelId],
    );
    await page.evaluate(() => window.scrollTo(0, 0));
    await page.getByRole('button', { name: 'Volver' }).click();
    await page.getByTestId('world-module').filter({ hasText: 'Cronología e Historia' }).click();
    await page.getByRole('article', { name: 'Evento 001' }).waitFor();
  });

  it('draws the entries near the screen and, at the end, the last one, which opens', async () => {
    const { page } = browser;
    expect(await entries(page).count()).toBeLessThan(60);
    await scrollToEnd(page);
    const last = page.getByRole('article', { name: `Evento ${EVENTS}` });
    await last.waitFor();
    expect(await last.isVisible()).toBe(true);
    expect(await entries(page).last().getByRole('article').getAttribute('aria-label')).toBe(`Evento ${EVENTS}`);
    expect(await entries(page).count()).toBeLessThan(60);
    await last.click();
    const dialog = page.getByRole('dialog', { name: 'Registrar Hito Cronológico' });
    await dialog.waitFor();
    const values = await dialog.locator('input').evaluateAll((all) => all.map((i) => (i as HTMLInputElement).value));
    expect(values).toContain(`Evento ${EVENTS}`);
    await dialog.getByRole('button', { name: 'Cancelar' }).click();
    await dialog.waitFor({ state: 'detached' });
  });

  it('in lanes, draws the cards near the screen and, at the end, the last one, which opens', async () => {
    const { page } = browser;
    await page.evaluate(() => window.scrollTo(0, 0));
    await page.getByRole('button', { name: 'Multicarril (Beta)' }).click();
    const global = page.getByRole('region', { name: 'Global' });
    await global.getByRole('article', { name: 'Evento 001' }).waitFor();
    expect(await global.getByRole('article').count()).toBeLessThan(60);
    await scrollToEnd(page);
    const last = global.getByRole('article', { name: `Evento ${EVENTS}` });
    await last.waitFor();
    expect(await last.isVisible()).toBe(true);
    expect(await global.getByRole('article').last().getAttribute('aria-label')).toBe(`Evento ${EVENTS}`);
    expect(await global.getByRole('article').count()).toBeLessThan(60);
    await last.click();
    const dialog = page.getByRole('dialog', { name: 'Registrar Hito Cronológico' });
    await dialog.waitFor();
    const values = await dialog.locator('input').evaluateAll((all) => all.map((i) => (i as HTMLInputElement).value));
    expect(values).toContain(`Evento ${EVENTS}`);
  });
});
