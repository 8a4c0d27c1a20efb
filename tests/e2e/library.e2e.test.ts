// The novel library in a real browser against the loopback test host: novels created through the
// shared dialog, filter and sort, grid and list, archive and delete behind their confirmations.
import type { Page } from 'playwright-core';
import { beforeAll, describe, expect, it } from 'vitest';
import type { BrowserSession } from './support/browser';
import { useHostAndBrowser, WIDE } from './support/session';
import { sqliteCli, type TestHost } from './support/testhost';
import { snapshot } from './support/snapshot';

let host: TestHost;
let browser: BrowserSession;

const query = (sql: string) => sqliteCli(host, 'quillmere.db', sql);

async function openLibrary(page: Page) {
  await page.goto(new URL('/novelas', host.url).href);
  await page.getByRole('heading', { level: 1, name: 'Mis Novelas' }).waitFor();
}

async function createNovel(
  page: Page,
  title: string,
  options: { description?: string; saga?: string; category?: string },
) {
  await page.getByRole('button', { name: 'Nueva Novela' }).click();
  const dialog = page.getByRole('dialog', { name: 'Crear Nueva Novela' });
  await dialog.getByPlaceholder('Ej: El Despertar de la Magia').fill(title);
  if (options.description)
    await dialog.getByPlaceholder('Escribe un breve resumen de tu historia...').fill(options.description);
  if (options.category) await dialog.getByRole('button', { name: options.category }).click();
  if (options.saga) {
    await dialog.getByRole('switch').click();
    await dialog.getByPlaceholder('Nombre de la saga...').fill(options.saga);
  }
  await dialog.getByRole('button', { name: 'Crear Proyecto Literario' }).click();
  await page.getByRole('heading', { level: 3, name: title }).waitFor();
}

const cardTitles = (page: Page) => page.getByTestId('novel-card').locator('h3').allTextContents();

async function sortBy(page: Page, label: string) {
  await page.getByRole('button', { name: 'Ordenar' }).click();
  await page.getByRole('menuitemradio', { name: label }).click();
  await expect.poll(() => page.getByText('Ordenar por').count()).toBe(0);
}

async function menuOf(page: Page, title: string) {
  const card = page.getByTestId('novel-card').filter({ has: page.getByRole('heading', { name: title }) });
  await card.hover();
  await card.getByRole('button', { name: 'Acciones' }).click();
  return page.getByRole('menu');
}

useHostAndBrowser('library', (started) => ({ host, browser } = started), { viewport: WIDE });

beforeAll(async () => {
  await openLibrary(browser.page);
});

describe('the library', () => {
  it('starts empty with only the create tile, then lists novels created through the dialog, newest first', async () => {
    const { page } = browser;
    expect(await page.getByTestId('novel-card').count()).toBe(0);
    await page.getByText('Empezar nueva obra').waitFor();

    await createNovel(page, 'Bruma del Norte', {
      description: 'Un faro en la tormenta',
      saga: 'Crónicas del Sur',
      category: 'Fantasía',
    });
    await createNovel(page, 'Ámbar', { category: 'Misterio' });
    const bruma = Number(await query("SELECT id FROM novels WHERE title = 'Bruma del Norte'"));
    await query(
      `INSERT INTO chapters (novel_id, title, order_index, word_count) VALUES (${bruma}, 'Uno', 1, 1200), (${bruma}, 'Dos', 2, 300)`,
    );
    await openLibrary(page);
    await expect.poll(() => cardTitles(page)).toEqual(['Ámbar', 'Bruma del Norte']);
    const card = page.getByTestId('novel-card').filter({ hasText: 'Bruma del Norte' });
    expect(await card.innerText()).toMatch(/2 Cap\.[\s\S]*1[.,\s]?500 palabras/);
    expect(await card.getByText('Crónicas del Sur').count()).toBe(1);
    expect(await page.getByTestId('novel-card').filter({ hasText: 'Ámbar' }).getByText('0 Cap.').count()).toBe(1);
    await snapshot(page, 'library-grid', { fullPage: true });
  });

  it('filters by title, description and saga and sorts four ways', async () => {
    const { page } = browser;
    const filter = page.getByPlaceholder('Filtrar novelas...');
    for (const [text, shown] of [
      ['crónicas', ['Bruma del Norte']],
      ['TORMENTA', ['Bruma del Norte']],
      ['ámb', ['Ámbar']],
      ['   ', ['Ámbar', 'Bruma del Norte']],
      ['dragón', []],
    ] as const) {
      await filter.fill(text);
      await expect.poll(() => cardTitles(page)).toEqual(shown);
    }
    await filter.fill('');
    // Created a second apart whatever the machine's speed (two novels of one second would both
    // show the higher id first under either date order).
    await query("UPDATE novels SET created_at = datetime(created_at, '-1 minute') WHERE title = 'Bruma del Norte'");
    await openLibrary(page);
    await expect.poll(() => cardTitles(page)).toHaveLength(2);
    await sortBy(page, 'A - Z');
    await expect.poll(() => cardTitles(page)).toEqual(['Ámbar', 'Bruma del Norte']);
    await sortBy(page, 'Z - A');
    await expect.poll(() => cardTitles(page)).toEqual(['Bruma del Norte', 'Ámbar']);
    await sortBy(page, 'Más antiguas');
    await expect.poll(() => cardTitles(page)).toEqual(['Bruma del Norte', 'Ámbar']);
    await sortBy(page, 'Más recientes');
    await expect.poll(() => cardTitles(page)).toEqual(['Ámbar', 'Bruma del Norte']);
  });

  it('shows the list view with totals and a progress bar full only for a novel with chapters', async () => {
    const { page } = browser;
    await page.getByRole('button', { name: 'Lista' }).click();
    const headers = await page.locator('thead th').allTextContents();
    expect(headers).toEqual(['Novela', 'Género', 'Progreso', 'Último Cambio', '']);
    const rows = page.getByTestId('novel-row');
    expect(await rows.count()).toBe(2);
    expect(await rows.nth(1).innerText()).toMatch(/2 Capítulos[\s\S]*1[.,\s]?500 palabras/);
    expect(
      await rows
        .nth(0)
        .getByTestId('progress-bar')
        .evaluate((bar) => (bar as HTMLElement).style.width),
    ).toBe('0%');
    expect(
      await rows
        .nth(1)
        .getByTestId('progress-bar')
        .evaluate((bar) => (bar as HTMLElement).style.width),
    ).toBe('100%');
    await snapshot(page, 'library-list', { fullPage: true });
    await page.getByRole('button', { name: 'Cuadrícula' }).click();
  });

  it('keeps one action menu open at a time; a click on empty page closes it and the sort menu', async () => {
    const { page } = browser;
    await page.getByRole('button', { name: 'Ordenar' }).click();
    await menuOf(page, 'Ámbar'); // stopped before the window: the sort menu stays open
    expect(await page.getByRole('menu').count()).toBe(2);
    await menuOf(page, 'Bruma del Norte');
    expect(await page.getByRole('menu').count()).toBe(2);
    expect(await page.getByRole('menuitem', { name: 'Archivar' }).count()).toBe(1);
    await page.getByRole('button', { name: 'Ordenar' }).click(); // outside every action menu: it closes
    expect(await page.getByRole('menuitem', { name: 'Archivar' }).count()).toBe(0);
    await menuOf(page, 'Ámbar');
    await page.getByRole('button', { name: 'Ordenar' }).click();
    await page.getByText('Gestiona y organiza todos tus universos literarios.').click();
    expect(await page.getByRole('menu').count()).toBe(0);
    expect(page.url()).toBe(new URL('/novelas', host.url).href);
  });

  it("opens a card's menu where it is seen whole when the card sits at the bottom of the window", async () => {
    const { page } = browser;
    const card = page.getByTestId('novel-card').first();
    // A window that ends just under the card's top: no room below the button, and the card clips what lies above it.
    const top = await card.evaluate((element) => element.getBoundingClientRect().top + scrollY);
    await page.setViewportSize({ width: WIDE.width, height: Math.round(top) + 140 });
    try {
      await card.hover();
      await card.getByRole('button', { name: 'Acciones' }).click();
      const item = page.getByRole('menuitem', { name: 'Exportar' });
      await item.scrollIntoViewIfNeeded();
      const hit = await item.evaluate((element) => {
        const rect = element.getBoundingClientRect();
        return element.contains(document.elementFromPoint(rect.x + rect.width / 2, rect.y + rect.height / 2));
      });
      expect(hit).toBe(true);
      await page.keyboard.press('Escape');
      expect(await page.getByRole('menu').count()).toBe(0);
    } finally {
      await page.setViewportSize(WIDE);
    }
  });

  it('archives and unarchives a novel behind an info confirmation', async () => {
    const { page } = browser;
    await (await menuOf(page, 'Ámbar')).getByRole('menuitem', { name: 'Archivar' }).click();
    const dialog = page.getByRole('dialog', { name: 'Archivar Obra' });
    expect(await dialog.innerText()).toContain(
      '¿Estás seguro de querer archivar "Ámbar"? Podrás encontrarla en tu archivo más tarde.',
    );
    await dialog.getByRole('button', { name: 'Archivar' }).click();
    await expect.poll(() => query("SELECT status FROM novels WHERE title = 'Ámbar'")).toBe('archived');
    expect(await cardTitles(page)).toEqual(['Ámbar', 'Bruma del Norte']); // stays in its sorted place

    await (await menuOf(page, 'Ámbar')).getByRole('menuitem', { name: 'Desarchivar' }).click();
    await page.getByRole('dialog', { name: 'Desarchivar Obra' }).getByRole('button', { name: 'Desarchivar' }).click();
    await expect.poll(() => query("SELECT status FROM novels WHERE title = 'Ámbar'")).toBe('active');
  });

  it('deletes a novel with its chapters behind a danger confirmation', async () => {
    const { page } = browser;
    const id = await query("SELECT id FROM novels WHERE title = 'Bruma del Norte'");
    await (await menuOf(page, 'Bruma del Norte')).getByRole('menuitem', { name: 'Eliminar' }).click();
    const dialog = page.getByRole('dialog', { name: 'Eliminar Obra' });
    expect(await dialog.innerText()).toContain(
      '¿Estás SEGURO de querer eliminar "Bruma del Norte"? Esta acción es irreversible y borrará todos los capítulos asociados.',
    );
    await dialog.getByRole('button', { name: 'Eliminar Permanentemente' }).click();
    await expect.poll(() => cardTitles(page)).toEqual(['Ámbar']);
    expect(await query(`SELECT count(*) FROM novels WHERE id = ${id}`)).toBe('0');
    expect(await query(`SELECT count(*) FROM chapters WHERE novel_id = ${id}`)).toBe('0');
  });

  it('opens the workspace from a card, and from "+" with a new chapter', async () => {
    const { page } = browser;
    const id = await query("SELECT id FROM novels WHERE title = 'Ámbar'");
    await page.getByTestId('novel-card').filter({ hasText: 'Ámbar' }).click();
    await page.waitForURL(new URL(`/novelas/editor?id=${id}`, host.url).href);
    await openLibrary(page);
    const card = page.getByTestId('novel-card').filter({ hasText: 'Ámbar' });
    await card.waitFor();
    await card.hover();
    await card.getByRole('button', { name: 'Nuevo capítulo' }).click();
    await expect
      .poll(() => query(`SELECT count(*) || ' ' || group_concat(title) FROM chapters WHERE novel_id = ${id}`))
      .toBe('1 Capítulo 1');
  });

  it('ran without console errors', () => {
    expect(browser.errors).toEqual([]);
  });
});
