// The dashboard and the novel overview page in a real browser against the loopback test host,
// with the library laid out by sqlite3 and the results read back with it.
import type { Page } from 'playwright-core';
import { beforeAll, describe, expect, it } from 'vitest';
import type { BrowserSession } from './support/browser';
import { useHostAndBrowser, WIDE } from './support/session';
import { sqliteCli, type TestHost } from './support/testhost';
import { snapshot } from './support/snapshot';

let host: TestHost;
let browser: BrowserSession;

const query = (sql: string) => sqliteCli(host, 'quillmere.db', sql);
const utcDay = (offset = 0) => new Date(Date.now() + offset * 86_400_000).toISOString().slice(0, 10);

async function openDashboard(page: Page) {
  await page.goto(host.url);
  await page.getByRole('heading', { level: 1, name: /^Bienvenido, / }).waitFor();
}

const statValues = (page: Page) => page.getByTestId('stat-value').allTextContents();
const novelTitles = (page: Page) => page.getByTestId('dashboard-novel').locator('h3').allTextContents();
const novelCard = (page: Page, title: string) =>
  page.getByTestId('dashboard-novel').filter({ has: page.getByRole('heading', { name: title }) });

async function menuOf(page: Page, title: string) {
  const card = novelCard(page, title);
  await card.hover();
  await card.getByRole('button', { name: 'Acciones' }).click();
  return page.getByRole('menu');
}

/** The screenshot at the large size, then at the window's own 800 x 600. */
async function snapshots(page: Page, name: string) {
  await snapshot(page, name, { fullPage: true, fromTop: true });
  await page.setViewportSize({ width: 800, height: 600 });
  await snapshot(page, `${name}-800x600`, { fullPage: true, fromTop: true });
  await page.setViewportSize(WIDE);
}

// Five novels updated a day apart (id 7 the newest, in the saga "Crónicas"; id 8 archived), their
// chapters, five characters and three locations.
const FILLED_LIBRARY = `
INSERT INTO novels (id, title, categories, saga, status, updated_at) VALUES
  (3, 'Primera', '["Drama"]', NULL, 'active', '2026-01-01 10:00:00'),
  (4, 'Segunda', '[]', 'crónicas', 'active', '2026-01-02 10:00:00'),
  (7, 'Mareas de Ceniza', '["Fantasía","Épica"]', 'Crónicas', 'active', '2026-01-05 10:00:00'),
  (8, 'El Archivo', 'no es json', NULL, 'archived', '2026-01-04 10:00:00'),
  (9, 'Tercera', '[]', 'Crónicas', 'active', '2026-01-03 10:00:00');
INSERT INTO chapters (novel_id, title, order_index, word_count) VALUES
  (7, 'Uno', 1, 1500), (7, 'Dos', 2, 2500), (8, 'Único', 1, 250), (3, 'Viejo', 1, 0);
INSERT INTO characters (novel_id, name, updated_at) VALUES
  (3, 'Olvidada', '2026-01-01 09:00:00'), (7, 'Ilse', '2026-01-06 10:00:00'), (7, 'Bruno', '2026-01-05 10:00:00'),
  (8, 'Tomás', '2026-01-04 10:00:00'), (9, 'Nadia', '2026-01-03 10:00:00');
INSERT INTO locations (novel_id, name) VALUES (7, 'Puerto Gris'), (7, 'Valle'), (9, 'Torre');
`;

useHostAndBrowser('dashboard', (started) => ({ host, browser } = started), { viewport: WIDE });

beforeAll(async () => {
  await openDashboard(browser.page); // lays the schema out
});

describe('the dashboard', () => {
  it('shows an empty library: totals 0, only the two tiles, no suggestion, "Escritor" without a name', async () => {
    const { page } = browser;
    await query("UPDATE settings SET name = '' WHERE id = 1");
    await openDashboard(page);
    expect(await page.getByRole('heading', { level: 1 }).innerText()).toBe('Bienvenido, Escritor');
    expect(await statValues(page)).toEqual(['0', '0', '0', '0']);
    expect(await page.getByTestId('dashboard-novel').count()).toBe(0);
    expect(await page.getByRole('button', { name: 'Nueva Novela' }).count()).toBe(1);
    expect(await page.getByRole('button', { name: 'Añadir Personaje' }).count()).toBe(1);
    expect(await page.getByTestId('recent-character').count()).toBe(0);
    expect(await page.getByTestId('suggestion').count()).toBe(0);
    expect(await page.getByTestId('streak-badge').count()).toBe(0);
    expect(await page.getByTestId('daily-progress').innerText()).toBe('0 / 1000 palabras');
    await snapshot(page, 'dashboard-empty', { fullPage: true, fromTop: true });
  });

  it('shows a filled library: totals, the latest three novels by updated_at, recent characters, a suggestion', async () => {
    const { page } = browser;
    await query(`UPDATE settings SET name = 'Lucía' WHERE id = 1; ${FILLED_LIBRARY}`);
    await openDashboard(page);
    expect(await page.getByRole('heading', { level: 1 }).innerText()).toBe('Bienvenido, Lucía');
    await expect.poll(() => novelTitles(page)).toEqual(['Mareas de Ceniza', 'El Archivo', 'Tercera']);
    expect((await statValues(page)).map((value) => value.replace(/\D/g, ''))).toEqual(['4250', '5', '3', '4']);

    const newest = novelCard(page, 'Mareas de Ceniza');
    expect(await newest.textContent()).toMatch(/Fantasía[\s\S]*En curso[\s\S]*Activo/);
    const archived = novelCard(page, 'El Archivo');
    expect(await archived.textContent()).toMatch(/General[\s\S]*Archivado/);
    expect(await archived.getByText('En curso').count()).toBe(0);
    expect(await (await menuOf(page, 'El Archivo')).getByRole('menuitem').allTextContents()).toEqual([
      'Desarchivar',
      'Eliminar',
    ]);
    await page.getByRole('heading', { name: 'Mis Novelas' }).click(); // a click elsewhere closes the menu
    await expect.poll(() => page.getByRole('menu').count()).toBe(0);

    const characters = page.getByTestId('recent-character');
    expect(await characters.allInnerTexts()).toEqual([
      expect.stringMatching(/Ilse[\s\S]*Mareas de Ceniza/),
      expect.stringMatching(/Bruno[\s\S]*Mareas de Ceniza/),
      expect.stringMatching(/Tomás[\s\S]*El Archivo/),
      expect.stringMatching(/Nadia[\s\S]*Tercera/),
    ]);
    expect(await page.getByRole('button', { name: 'Añadir Personaje' }).count()).toBe(0);

    const suggestion = page.getByTestId('suggestion');
    expect([
      '"¿Qué pasaría si Ilse y Bruno se encontraran en secreto?"',
      '"La ubicación "Puerto Gris" tiene secretos por descubrir. ¿Podrías detallar su historia?"',
      '"¿Cuál es el mayor miedo de Ilse? Explóralo en una escena retrospectiva."',
    ]).toContain(await suggestion.locator('p').nth(1).innerText());
    await snapshots(page, 'dashboard-filled');

    await suggestion.getByRole('button', { name: 'Ver detalles' }).click();
    const dialog = page.getByRole('dialog');
    await dialog.getByText('Sugerencia de Quillmere').waitFor();
    await dialog.getByRole('button', { name: 'Ignorar' }).click();
    await expect.poll(() => page.getByRole('dialog').count()).toBe(0);
  });

  it('opens a recent character in the sheet and stores it from there', async () => {
    const { page } = browser;
    await openDashboard(page);
    await page.getByTestId('recent-character').filter({ hasText: 'Bruno' }).getByRole('button').click();
    const sheet = page.getByRole('dialog', { name: 'Ficha de personaje' });
    const name = sheet.getByLabel('Nombre del Personaje');
    await expect.poll(() => name.inputValue()).toBe('Bruno');
    await name.fill('Bruno Vidal');
    await sheet.getByRole('button', { name: 'Guardar' }).click();
    await page.getByText('Cambios guardados correctamente').waitFor();
    expect(await query("SELECT novel_id || ' ' || name FROM characters WHERE name LIKE 'Bruno%'")).toBe(
      '7 Bruno Vidal',
    );
    expect(await sheet.isVisible()).toBe(true); // the sheet stays open after a save
    await sheet.getByRole('button', { name: 'VOLVER' }).click();
    await page.getByTestId('recent-character').filter({ hasText: 'Bruno Vidal' }).waitFor();
  });

  it("archives and deletes from a card; the novel's chapters and characters go with it", async () => {
    const { page } = browser;
    await openDashboard(page);
    await (await menuOf(page, 'Tercera')).getByRole('menuitem', { name: 'Archivar' }).click();
    await page.getByRole('dialog', { name: 'Archivar Obra' }).getByRole('button', { name: 'Archivar' }).click();
    await expect.poll(() => query('SELECT status FROM novels WHERE id = 9')).toBe('archived');
    await expect.poll(() => novelCard(page, 'Tercera').innerText()).toMatch(/Archivado/);

    await (await menuOf(page, 'El Archivo')).getByRole('menuitem', { name: 'Eliminar' }).click();
    const confirm = page.getByRole('dialog', { name: 'Eliminar Obra' });
    expect(await confirm.innerText()).toContain('borrará todos los capítulos y personajes asociados');
    await confirm.getByRole('button', { name: 'Eliminar Permanentemente' }).click();
    await expect.poll(() => query('SELECT count(*) FROM novels WHERE id = 8')).toBe('0');
    expect(await query('SELECT count(*) FROM chapters WHERE novel_id = 8')).toBe('0');
    expect(await query('SELECT count(*) FROM characters WHERE novel_id = 8')).toBe('0');
    await expect.poll(() => novelTitles(page)).toEqual(['Mareas de Ceniza', 'Tercera', 'Segunda']);
    expect((await statValues(page)).map((value) => value.replace(/\D/g, ''))).toEqual(['4000', '4', '3', '3']);

    const tercera = novelCard(page, 'Tercera');
    await tercera.hover();
    await tercera.getByRole('button', { name: 'Nuevo capítulo' }).click();
    await page.waitForURL(/\/novelas\/editor\?id=9&newChapter=true$/);
  });

  it('saves a new goal with no row for today: the row exists afterwards with 0 words', async () => {
    const { page } = browser;
    await query('DELETE FROM writing_stats; UPDATE settings SET daily_goal = 1200 WHERE id = 1');
    await openDashboard(page);
    const line = page.getByTestId('daily-progress');
    expect(await line.innerText()).toBe('0 / 1200 palabras');
    await line.hover();
    await page.getByRole('button', { name: 'Editar meta diaria' }).click();
    const dialog = page.getByRole('dialog', { name: 'Meta Diaria' });
    await dialog.getByLabel('Palabras por día').fill('750');
    await dialog.getByRole('button', { name: 'Establecer Meta' }).click();
    await expect
      .poll(() => query(`SELECT words_count || '/' || goal FROM writing_stats WHERE date = '${utcDay()}'`))
      .toBe('0/750');
    expect(await query('SELECT daily_goal FROM settings WHERE id = 1')).toBe('750');
    await expect.poll(() => line.innerText()).toBe('0 / 750 palabras');

    // Words beyond the goal fill the bar and no more.
    await query(`UPDATE writing_stats SET words_count = 2000 WHERE date = '${utcDay()}'`);
    await openDashboard(page);
    expect(await line.innerText()).toBe('2000 / 750 palabras');
    await expect
      .poll(() =>
        page
          .getByTestId('daily-bar')
          .evaluate((bar) => bar.getBoundingClientRect().width / bar.parentElement!.getBoundingClientRect().width),
      )
      .toBe(1);
  });

  it.each([
    ['today: lit', 0, 'lit', '4'],
    ['yesterday: dimmed', -1, 'dimmed', '4'],
    ['two days ago: hidden, and the streak is reset', -2, null, '0'],
  ])('shows the streak badge by last_write_date, %s', async (_, offset, look, stored) => {
    const { page } = browser;
    await query(`UPDATE settings SET streak = 4, last_write_date = '${utcDay(offset)}' WHERE id = 1`);
    await openDashboard(page);
    const badge = page.getByTestId('streak-badge');
    if (look) {
      expect(await badge.getAttribute('data-look')).toBe(look);
      expect(await badge.innerText()).toBe('4 racha');
    } else {
      expect(await badge.count()).toBe(0);
    }
    expect(await query('SELECT streak FROM settings WHERE id = 1')).toBe(stored);
  });
});

describe('the novel overview page', () => {
  it('shows novel 7 with its saga chips and totals', async () => {
    const { page } = browser;
    await page.goto(new URL('/novela?id=7', host.url).href);
    await page.getByRole('heading', { level: 1, name: 'Mareas de Ceniza' }).waitFor();
    expect(await page.getByTestId('saga-chips').innerText()).toMatch(/Saga: Crónicas[\s\S]*Sincronización Inteligente/);
    expect((await page.getByTestId('overview-words').innerText()).replace(/\D/g, '')).toBe('4000');
    expect(await page.getByTestId('overview-chapters').innerText()).toBe('2');
    expect(await page.getByText('Fantasía').count()).toBe(1);
    expect(await page.getByText('El papel espera tus palabras').count()).toBe(0);
    await snapshots(page, 'overview');

    await page.getByRole('tab', { name: 'Personajes' }).click();
    const cast = page.getByTestId('cast-panel-card');
    await cast.filter({ hasText: 'Ilse' }).waitFor(); // the novel's own cast, through the cast panel
    expect(await cast.filter({ hasText: 'Olvidada' }).count()).toBe(0); // another novel, outside the saga

    await page.getByRole('tab', { name: 'Notas' }).click();
    await page.getByRole('heading', { name: 'Apartado de Notas' }).waitFor();
    await page.getByRole('button', { name: 'Comenzar a organizar' }).click();
    await page.waitForURL(/\/novelas\/editor\?id=7$/);
  });

  it('shows a novel without chapters or saga with 0 and 0 and the empty card', async () => {
    const { page } = browser;
    await page.goto(new URL('/novela?id=4', host.url).href);
    await page.getByRole('heading', { level: 1, name: 'Segunda' }).waitFor();
    expect(await page.getByTestId('overview-words').innerText()).toBe('0');
    expect(await page.getByTestId('overview-chapters').innerText()).toBe('0');
    await page.getByText('El papel espera tus palabras').waitFor();
    await page.getByRole('button', { name: 'Escribir Prólogo' }).click();
    await page.waitForURL(/\/novelas\/editor\?id=4&newChapter=true$/);
  });

  it.each(['/novela?id=999', '/novela', '/novela?id=abc'])('shows "Novela no encontrada" for %s', async (address) => {
    const { page } = browser;
    await page.goto(new URL(address, host.url).href);
    await page.getByRole('heading', { name: 'Novela no encontrada' }).waitFor();
    await page.getByRole('button', { name: 'VOLVER' }).click();
    await page.waitForURL(/\/novelas$/);
  });
});
