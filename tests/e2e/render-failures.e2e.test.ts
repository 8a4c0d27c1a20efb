// Stored rows of a shape the pages do not expect, against the loopback test host: a novel whose
// categories hold objects is drawn by the dashboard, the library and the overview with its
// readable categories, and a character whose first impression is an object keeps the sheet's
// "Físico" tab from being drawn: a notice in place instead of a blank window, from which the
// sheet's unsaved edits can be read and saved (rows read with sqlite3).
import type { Page } from 'playwright-core';
import { beforeAll, describe, expect, it } from 'vitest';
import type { BrowserSession } from './support/browser';
import { executeInPage } from './support/invoke';
import { useHostAndBrowser } from './support/session';
import { sqliteCli, type TestHost } from './support/testhost';
import { snapshot } from './support/snapshot';

let host: TestHost;
let browser: BrowserSession;
let odd = 0;
let plain = 0;
let ilse = 0;

const query = (sql: string) => sqliteCli(host, 'quillmere.db', sql);

useHostAndBrowser('render-failures', (started) => ({ host, browser } = started), {
  viewport: { width: 800, height: 600 },
});

beforeAll(async () => {
  const { page } = browser;
  await page.goto(host.url);
  await page.getByTestId('author-card').getByText('Escritor Anónimo').waitFor();
  [, plain] = await executeInPage(page, "INSERT INTO novels (title) VALUES ('El faro')");
  [, ilse] = await executeInPage(page, 'INSERT INTO characters (novel_id, name, metadata) VALUES ($1, $2, $3)', [
    plain,
    'Ilse',
    JSON.stringify({ physical: { impression: { primera: 'fría' } } }),
  ]);
  [, odd] = await executeInPage(page, "INSERT INTO novels (title, categories) VALUES ('Raro', $1)", [
    JSON.stringify([{ nombre: 'Fantasía' }, 'Épica']),
  ]);
});

/** The notice shown in place of what failed, and whether the frame's menu is still there. */
async function notice(page: Page) {
  const alert = page.getByRole('alert');
  await alert.waitFor();
  return {
    title: await alert.getByRole('heading').innerText(),
    menu: await page.getByRole('navigation', { name: 'Principal' }).isVisible(),
  };
}

describe('a novel whose categories hold objects', () => {
  it.each([
    ['/', 'dashboard'],
    ['/novelas', 'library'],
    ['/novela?id=ODD', 'overview'],
  ])('%s draws it with its readable categories', async (address, name) => {
    const { page } = browser;
    await page.goto(new URL(address.replace('ODD', String(odd)), host.url).href);
    await page.getByText('Raro').first().waitFor();
    await page.getByText('Épica').first().waitFor();
    await snapshot(page, `render-odd-categories-${name}-800x600`);
    expect(await page.getByRole('alert').count()).toBe(0);
  });
});

describe('a sheet tab that cannot be drawn', () => {
  it('shows a notice in place of the sheet whose unsaved edits can be read and saved', async () => {
    const { page } = browser;
    await page.goto(new URL(`/novelas/editor?id=${plain}`, host.url).href);
    await page.getByRole('tab', { name: 'Personajes' }).click();
    await page.getByTestId('cast-card').filter({ hasText: 'Ilse' }).click();
    const sheet = page.getByRole('dialog', { name: 'Ficha de personaje' });
    await sheet.getByPlaceholder('Nombre del Personaje').fill('Ilse la Medio-elfa');
    await sheet.getByLabel('Edad').fill('41');
    await sheet.getByRole('button', { name: 'Físico' }).click();

    expect((await notice(page)).title).toBe('No se pudo mostrar esta ficha');
    await snapshot(page, 'render-failure-sheet-800x600');
    const draft = JSON.parse(await sheet.getByLabel('Cambios sin guardar').inputValue());
    expect([draft.name, draft.metadata.vitals.age]).toEqual(['Ilse la Medio-elfa', '41']);
    expect(await query(`SELECT name FROM characters WHERE id = ${ilse}`)).toBe('Ilse');

    // "Reintentar" draws the sheet again on its first tab, with the edits.
    await sheet.getByRole('button', { name: 'Reintentar' }).click();
    expect(await sheet.getByPlaceholder('Nombre del Personaje').inputValue()).toBe('Ilse la Medio-elfa');
    await sheet.getByRole('button', { name: 'Físico' }).click();
    await notice(page);
    await sheet.getByRole('button', { name: 'Guardar cambios' }).click();
    await expect
      .poll(() =>
        query(`SELECT name || ' ' || json_extract(metadata, '$.vitals.age') FROM characters WHERE id = ${ilse}`),
      )
      .toBe('Ilse la Medio-elfa 41');

    // Opened again after the save, the sheet starts on its first tab.
    await sheet.waitFor({ state: 'detached' });
    await page.getByTestId('cast-card').filter({ hasText: 'Ilse la Medio-elfa' }).click();
    expect(await sheet.getByPlaceholder('Nombre del Personaje').inputValue()).toBe('Ilse la Medio-elfa');
    expect(await page.getByRole('alert').count()).toBe(0);
    expect(browser.errors.filter((error) => error.startsWith('uncaught'))).toEqual([]);
  });
});
