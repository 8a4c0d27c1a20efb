// The timeline of a world against the loopback test host: events recorded through the event
// dialog, the consistency banner, factions kept, "Hacer Original" and deletion, rows read with
// sqlite3 and jq.
import { execFileSync } from 'node:child_process';
import type { Page } from 'playwright-core';
import { beforeAll, describe, expect, it } from 'vitest';
import type { BrowserSession } from './support/browser';
import { executeInPage } from './support/invoke';
import { useHostAndBrowser, WIDE } from './support/session';
import { sqliteCli, type TestHost } from './support/testhost';
import { snapshot } from './support/snapshot';

let host: TestHost;
let browser: BrowserSession;
let home = 0;
let linked = 0;

const query = (sql: string) => sqliteCli(host, 'quillmere.db', sql);
const jq = (text: string, filter: string) =>
  execFileSync('jq', ['-c', filter], { input: text, encoding: 'utf8' }).trim();
const dialog = (page: Page) => page.getByRole('dialog', { name: 'Registrar Hito Cronológico' });

async function openTimeline(page: Page) {
  await page.goto(new URL('/worldbuilding', host.url).href);
  await page.getByTestId('world-card').first().click();
  await page.getByTestId('world-module').filter({ hasText: 'Cronología e Historia' }).click();
  await page.getByRole('heading', { name: 'Cronología e Historia' }).waitFor();
}

async function pick(page: Page, placeholder: string, name: string) {
  await dialog(page).getByPlaceholder(placeholder).fill(name.slice(0, 3));
  await dialog(page).getByRole('option', { name }).click();
}

async function record(page: Page, event: { title: string; date: string; type: string; order: number; who?: string }) {
  await page.getByRole('button', { name: /Registrar Hito/ }).click();
  const sheet = dialog(page);
  await sheet.getByPlaceholder('Cruce del Rubicón, La Primera Era...').fill(event.title);
  await sheet.getByPlaceholder('Ej: Año 451 de la 2da Era, 42 AC...').fill(event.date);
  await sheet.locator('select').selectOption(event.type);
  await sheet.getByPlaceholder('Ej: -400, 100...').fill(String(event.order));
  if (event.who) await pick(page, 'Buscar y añadir personajes...', event.who);
  await sheet.getByRole('button', { name: /Escribir Historia/ }).click();
  await page.getByText('Evento histórico guardado correctamente').last().waitFor();
  await sheet.waitFor({ state: 'detached' });
}

useHostAndBrowser('timeline', (started) => ({ host, browser } = started), { viewport: WIDE });

beforeAll(async () => {
  const { page } = browser;
  await page.goto(host.url);
  await page.getByTestId('author-card').getByText('Escritor Anónimo').waitFor();
  [, home] = await executeInPage(page, "INSERT INTO novels (title, saga) VALUES ('El faro de Ilvana', 'Sur')");
  [, linked] = await executeInPage(page, "INSERT INTO novels (title, saga) VALUES ('La ciudad hundida', 'Sur')");
  await executeInPage(page, "UPDATE novels SET updated_at = '2030-01-01 00:00:00' WHERE id = $1", [home]);
  await executeInPage(page, "INSERT INTO characters (novel_id, name) VALUES ($1, 'Ilse')", [home]);
  await executeInPage(page, "INSERT INTO factions (novel_id, name) VALUES ($1, 'Gremio de Faros')", [home]);
});

describe('the timeline', () => {
  it('records events through the dialog and reports the contradictions of a life', async () => {
    const { page } = browser;
    await openTimeline(page);
    await page.getByText('El tiempo aún no ha sido escrito. Registra el primer gran evento.').waitFor();
    await record(page, { title: 'Nace Ilse', date: 'Año 10', type: 'Nacimiento', order: 10, who: 'Ilse' });
    await record(page, { title: 'Muere Ilse', date: 'Año 80', type: 'Fallecimiento', order: 80, who: 'Ilse' });
    await record(page, { title: 'La gran marea', date: 'Año 5', type: 'Desastre', order: 5, who: 'Ilse' });
    await record(page, { title: 'El último faro', date: 'Año 81', type: 'Batalla', order: 81, who: 'Ilse' });
    await record(page, { title: 'La Primera Era', date: 'Año 0', type: 'Era / Período', order: -400 });

    const banner = page.getByRole('alert').filter({ hasText: 'Advertencia del Arquitecto' });
    await banner.waitFor();
    expect(await banner.textContent()).toContain('Inconsistencia: Ilse aparece en "La gran marea" antes de nacer.');
    expect(await banner.textContent()).toContain(
      'Inconsistencia: Ilse aparece en "El último faro" después de su fallecimiento.',
    );
    const shown = await page.getByTestId('timeline-entry').locator('h3').allTextContents();
    expect(shown).toEqual(['La gran marea', 'Nace Ilse', 'Muere Ilse', 'El último faro']);
    await page.getByTestId('timeline-era').getByText('La Primera Era').waitFor();
    const stored = await query(
      "SELECT json_object('type', type, 'date', event_date, 'meta', json(metadata)) FROM timeline_events WHERE title = 'Nace Ilse'",
    );
    expect(jq(stored, '[.type, .date, .meta.sort_date, (.meta.participants | length)]')).toBe(
      '["Nacimiento","Año 10",10,1]',
    );
    await snapshot(page, 'timeline-classic', { fullPage: true });

    await page.getByPlaceholder('Buscar evento...').fill('marea');
    await expect.poll(() => page.getByTestId('timeline-entry').count()).toBe(1);
    expect(await banner.textContent()).toContain('El último faro');
    await page.getByPlaceholder('Buscar evento...').fill('');

    await page.getByRole('button', { name: 'Multicarril (Beta)' }).click();
    await page.getByRole('button', { name: 'Personajes', exact: true }).click();
    await page.getByRole('region', { name: 'Personajes' }).getByText('Nace Ilse').waitFor();
    await snapshot(page, 'timeline-lanes', { fullPage: true });
    await page.getByRole('button', { name: 'Vista Vertical' }).click();
  });

  it('keeps chosen factions after reopening and saving, and "Hacer Original" moves the event', async () => {
    const { page } = browser;
    await openTimeline(page);
    await page.getByRole('article', { name: 'Nace Ilse' }).click();
    await pick(page, 'Buscar y añadir facciones...', 'Gremio de Faros');
    await dialog(page)
      .getByRole('button', { name: /Escribir Historia/ })
      .click();
    await dialog(page).waitFor({ state: 'detached' });
    await page.getByRole('article', { name: 'Nace Ilse' }).click();
    await dialog(page).getByText('Gremio de Faros').waitFor();
    await dialog(page)
      .getByRole('button', { name: /Escribir Historia/ })
      .click();
    await dialog(page).waitFor({ state: 'detached' });
    const factions = () =>
      query("SELECT json_extract(metadata, '$.factions') FROM timeline_events WHERE title = 'Nace Ilse'");
    await expect.poll(factions).toMatch(/^\[\d+\]$/);

    await page.getByRole('article', { name: 'Nace Ilse' }).click();
    await dialog(page).getByText('La ciudad hundida').click();
    await dialog(page).getByRole('button', { name: 'Hacer Original' }).click();
    await dialog(page)
      .getByRole('button', { name: /Escribir Historia/ })
      .click();
    await dialog(page).waitFor({ state: 'detached' });
    await expect
      .poll(() => query("SELECT novel_id || ' ' || secondary_novels FROM timeline_events WHERE title = 'Nace Ilse'"))
      .toBe(`${linked} [${home}]`);
    await expect.poll(factions).toMatch(/^\[\d+\]$/);
  });

  it('deletes an event once the confirmation is accepted', async () => {
    const { page } = browser;
    await openTimeline(page);
    const card = page.getByRole('article', { name: 'El último faro' });
    await card.hover();
    await card.getByRole('button', { name: 'Eliminar' }).click();
    const confirmation = page.getByRole('dialog', { name: 'Eliminar Hito Histórico' });
    await confirmation.getByText('¿Estás seguro de que deseas eliminar "El último faro"?', { exact: false }).waitFor();
    await confirmation.getByRole('button', { name: 'Eliminar' }).click();
    await page.getByText('Hito histórico eliminado correctamente').waitFor();
    expect(await query("SELECT count(*) FROM timeline_events WHERE title = 'El último faro'")).toBe('0');
    expect(await query('SELECT count(*) FROM timeline_events')).toBe('4');
  });
});
