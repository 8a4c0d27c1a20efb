// The characters page (/personajes) against the loopback test host: search and novel filter, a new
// character in the filtered novel saved twice into one row, home and linked novels changed in the
// sheet, the alert without any novel, deletion, and an avatar whose picture file is gone.
import type { Page } from 'playwright-core';
import { beforeAll, describe, expect, it } from 'vitest';
import type { BrowserSession } from './support/browser';
import { executeInPage } from './support/invoke';
import { useHostAndBrowser, WIDE } from './support/session';
import { eventually, sqliteCli, type TestHost } from './support/testhost';
import { snapshot } from './support/snapshot';

let host: TestHost;
let browser: BrowserSession;
const novel: Record<string, number> = {};

const query = (sql: string) => sqliteCli(host, 'quillmere.db', sql);
const sheet = (page: Page) => page.getByRole('dialog', { name: 'Ficha de personaje' });
const cards = (page: Page) => page.getByTestId('character-card');

async function openPage(page: Page) {
  await page.goto(new URL('/personajes', host.url).href);
  await page.getByRole('heading', { name: 'Elenco de Personajes' }).waitFor();
}

async function shownNames(page: Page): Promise<string[]> {
  await page.waitForTimeout(300);
  return (await cards(page).locator('h3').allTextContents()).sort();
}

useHostAndBrowser('characters-page', (started) => ({ host, browser } = started), { viewport: WIDE });

beforeAll(async () => {
  const { page } = browser;
  await page.goto(host.url);
  await page.getByTestId('author-card').getByText('Escritor Anónimo').waitFor();
});

describe('the characters page', () => {
  it('with no novel at all, alerts and stores nothing', async () => {
    const { page } = browser;
    await openPage(page);
    await page.getByRole('button', { name: 'Nuevo Personaje' }).click();
    const alerts: string[] = [];
    page.once('dialog', (dialog) => {
      alerts.push(dialog.message());
      void dialog.accept();
    });
    await sheet(page).getByRole('button', { name: 'Guardar' }).click();
    await eventually(async () => alerts[0]);
    expect(alerts).toEqual(['Por favor asigna un nombre y una novela al personaje.']);
    expect(await query('SELECT COUNT(*) FROM characters')).toBe('0');
    await sheet(page).getByRole('button', { name: 'VOLVER' }).click();
  });

  it('searches name, role and novel, and filters by novel', async () => {
    const { page } = browser;
    for (const title of ['Alba', 'Bruma', 'Cumbre']) {
      [, novel[title]] = await executeInPage(page, 'INSERT INTO novels (title) VALUES ($1)', [title]);
    }
    const add = (novelId: number, name: string, role: string, image = '') =>
      executeInPage(
        page,
        'INSERT INTO characters (novel_id, name, role, image, description) VALUES ($1, $2, $3, $4, $5)',
        [novelId, name, role, image, name === 'Ilse' ? 'Guardiana del faro' : ''],
      );
    await add(novel.Alba!, 'Ilse', 'Antagonista');
    await add(novel.Bruma!, 'Marhen', 'Protagonista');
    await add(novel.Alba!, 'Oren', 'Secundario', '/nonexistent/Documents/Quillmere/oren.png');
    await openPage(page);
    await cards(page).first().waitFor();
    expect(await shownNames(page)).toEqual(['Ilse', 'Marhen', 'Oren']);
    await snapshot(page, 'characters-page');
    await page.setViewportSize({ width: 800, height: 600 });
    await snapshot(page, 'characters-page-800x600');
    await page.setViewportSize(WIDE);

    const search = page.getByPlaceholder('Buscar por nombre, rol o novela...');
    await search.fill('antag');
    expect(await shownNames(page)).toEqual(['Ilse']);
    await search.fill('bruma');
    expect(await shownNames(page)).toEqual(['Marhen']);
    await search.fill('');
    await page.getByLabel('Filtrar por novela').selectOption({ label: 'Alba' });
    expect(await shownNames(page)).toEqual(['Ilse', 'Oren']);

    // Oren's picture file does not exist: the card shows the user icon, no picture.
    const oren = cards(page).filter({ hasText: 'Oren' });
    expect(await oren.locator('img').count()).toBe(0);
    expect(await oren.locator('svg.lucide-circle-user-round').count()).toBe(1);
  });

  it('stores a new character in the filtered novel, once however often it is saved', async () => {
    const { page } = browser;
    await page.getByLabel('Filtrar por novela').selectOption({ label: 'Bruma' });
    await page.getByRole('button', { name: 'Añadir Personaje' }).click();
    const card = sheet(page);
    await card.getByLabel('Nombre del Personaje').fill('Nadia');
    await card.getByRole('button', { name: 'Guardar' }).click();
    await page.getByText('Personaje guardado con éxito').waitFor();
    await eventually(async () =>
      (await query("SELECT COUNT(*) FROM characters WHERE name = 'Nadia'")) === '1' ? true : undefined,
    );
    await card.getByLabel('Nombre del Personaje').fill('Nadia Vela');
    await card.getByRole('button', { name: 'Guardar' }).click();
    await eventually(async () =>
      (await query("SELECT COUNT(*) FROM characters WHERE name = 'Nadia Vela'")) === '1' ? true : undefined,
    );
    expect(
      await query(
        "SELECT COUNT(*) || ' ' || MAX(novel_id) || ' ' || MAX(role) FROM characters WHERE name LIKE 'Nadia%'",
      ),
    ).toBe(`1 ${novel.Bruma} Protagonista`);
    await card.getByRole('button', { name: 'VOLVER' }).click();
    expect(await shownNames(page)).toEqual(['Marhen', 'Nadia Vela']);
  });

  it("stores the home novel and the linked novels changed in a character's sheet", async () => {
    const { page } = browser;
    await page.getByLabel('Filtrar por novela').selectOption({ label: 'Todas las novelas' });
    await cards(page).filter({ hasText: 'Ilse' }).click();
    const card = sheet(page);
    await card.getByLabel('Novela Asignada').selectOption({ label: 'Bruma' });
    await card.locator('li').filter({ hasText: 'Cumbre' }).locator('label').click();
    await card.getByRole('button', { name: 'Guardar' }).click();
    await page.getByText('Personaje guardado con éxito').waitFor();
    await eventually(async () => {
      const row = await query("SELECT novel_id || ' ' || secondary_novels FROM characters WHERE name = 'Ilse'");
      return row === `${novel.Bruma} [${novel.Cumbre}]` ? row : undefined;
    });
    await card.getByRole('button', { name: 'VOLVER' }).click();
    await cards(page).filter({ hasText: 'Ilse' }).getByText('Bruma').waitFor();
  });

  it('deletes a character after confirmation', async () => {
    const { page } = browser;
    await cards(page).filter({ hasText: 'Marhen' }).getByRole('button', { name: 'Eliminar personaje' }).click();
    const confirm = page.getByRole('dialog').filter({ hasText: '¿Estás seguro de que quieres eliminar a "Marhen"?' });
    await confirm.getByText('Esta acción no se puede deshacer.', { exact: false }).waitFor();
    await confirm.getByRole('button', { name: 'Eliminar Personaje' }).click();
    await eventually(async () =>
      (await query("SELECT COUNT(*) FROM characters WHERE name = 'Marhen'")) === '0' ? true : undefined,
    );
    // The row is gone before the page has its answer and has read the list again.
    await expect.poll(() => shownNames(page)).toEqual(['Ilse', 'Nadia Vela', 'Oren']);
  });
});
