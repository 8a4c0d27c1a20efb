// The application frame in a real browser against the loopback test host: navigation, themes
// stored in the database, novel creation with a cover file, picture display, the release check.
import { readFile } from 'node:fs/promises';
import path from 'node:path';
import type { Page, Route } from 'playwright-core';
import { beforeAll, describe, expect, it } from 'vitest';
import type { BrowserSession } from './support/browser';
import { useHostAndBrowser, WIDE } from './support/session';
import { executeInPage, invokeInPage } from './support/invoke';
import { eventually, openedLinks, sqliteCli, type TestHost } from './support/testhost';
import { snapshot } from './support/snapshot';

const RELEASES = 'https://api.code-host.example/repos/Tolvanworks/quillmere/releases/latest';
const DOWNLOAD_PAGE = 'https://downloads.tolvane.example/quillmere';
const RELEASE_FAILURE = 'Error comprobando actualizaciones:';

const PNG = Buffer.from(
  'iVBORw0KGgoAAAANSUhEUgAAAAIAAAADCAIAAAA2iEnWAAAAEElEQVR4nGNQnPYZiBhQKABj/wn9/EYq+gAAAABJRU5ErkJggg==',
  'base64',
);
const SVG = Buffer.from(
  '<svg xmlns="http://www.w3.org/2000/svg" width="30" height="40"><rect width="30" height="40" fill="#e11d48"/></svg>',
);

let host: TestHost;
let browser: BrowserSession;

function release(route: Route, status: number, body: unknown) {
  return route.fulfill({
    status,
    contentType: 'application/json',
    headers: { 'Access-Control-Allow-Origin': '*' },
    body: JSON.stringify(body),
  });
}

async function open(page: Page, route: string) {
  await page.goto(new URL(route, host.url).href);
  await page.getByTestId('sidebar').waitFor();
}

/** The author card shows what the database holds once the first read is over. */
async function waitForDatabase(page: Page) {
  await page.getByTestId('author-card').getByText('Escritor Anónimo').waitFor();
}

const sql = executeInPage;

async function novelRow(title: string) {
  const text = await sqliteCli(
    host,
    'quillmere.db',
    `SELECT json_object('id', id, 'categories', categories, 'tags', tags, 'saga', saga, 'image', image) ` +
      `FROM novels WHERE title = '${title}'`,
  );
  return JSON.parse(text) as { id: number; categories: string; tags: string; saga: string | null; image: string };
}

async function createNovel(page: Page, title: string, cover: { name: string; mimeType: string; buffer: Buffer }) {
  await page.getByRole('button', { name: 'Nuevo Proyecto' }).click();
  const dialog = page.getByRole('dialog', { name: 'Crear Nueva Novela' });
  await dialog.getByPlaceholder('Ej: El Despertar de la Magia').fill(title);
  await dialog.getByTestId('cover-file').setInputFiles(cover);
  await dialog.getByAltText('Preview').waitFor();
  return dialog;
}

/** The author card's picture once it has loaded (its natural width, 0 when it could not be shown). */
async function avatarWidth(page: Page, alt: string) {
  const picture = page.getByTestId('author-card').getByAltText(alt, { exact: true });
  await picture.waitFor();
  await page.waitForFunction((img) => (img as HTMLImageElement).complete, await picture.elementHandle());
  return picture.evaluate((img) => [(img as HTMLImageElement).naturalWidth, (img as HTMLImageElement).src] as const);
}

/** A screenshot once every finite animation and transition of the page has run its course. */

useHostAndBrowser('frame', (started) => ({ host, browser } = started), { viewport: WIDE });

beforeAll(async () => {
  // No network here: by default the release service answers with the running version.
  await browser.context.route(RELEASES, (route) => release(route, 200, { tag_name: 'v1.0.3' }));
  await open(browser.page, '/');
  await waitForDatabase(browser.page);
});

describe('navigation', () => {
  it('moves between all routes with the sidebar, one active entry each, expanded after every move', async () => {
    const { page } = browser;
    await open(page, '/');
    const nav = page.getByRole('navigation', { name: 'Principal' });
    const routes = [
      ['Mis Novelas', '/novelas', 'Mis Novelas'],
      ['Personajes', '/personajes', 'Elenco de Personajes'],
      ['Worldbuilding', '/worldbuilding', 'Enciclopedias de Mundos'],
      ['Ajustes', '/settings', 'Ajustes'],
      ['Dashboard', '/', /^Bienvenido, /],
    ] as const;
    for (const [label, route, heading] of routes) {
      await page.getByRole('button', { name: 'Contraer barra lateral' }).click();
      await expect.poll(() => nav.getByText(label, { exact: true }).count()).toBe(0);
      await nav.getByRole('link', { name: label }).click();
      await page.waitForURL(new URL(route, host.url).href);
      await expect.poll(() => page.getByRole('heading', { level: 1 }).textContent()).toMatch(heading);
      expect(await nav.locator('[aria-current=page]').allTextContents()).toEqual([label]);
      await page.getByTestId('author-card').waitFor();
    }
    await open(page, '/novelas/editor?id=3');
    expect(await nav.locator('[aria-current=page]').allTextContents()).toEqual(['Mis Novelas']);
    // The version comes from the host after the page has started.
    await page.getByText('Quillmere - v1.0.3-rc1').waitFor();
    expect(await page.getByText('Quillmere - v1.0.3-rc1').count()).toBe(1);
  });
});

describe('themes', () => {
  it('applies the stored theme to the document root after a reload, and the tokens follow it', async () => {
    const { page } = browser;
    await open(page, '/');
    await waitForDatabase(page);
    const brand = () => page.evaluate(() => document.documentElement.style.getPropertyValue('--brand'));
    // The column default 'dark' names no theme and resolves to the first one.
    await expect.poll(brand).toBe('#2196F3');
    await sql(page, "UPDATE settings SET theme = 'solar-flare' WHERE id = 1");
    // Every page is served with the stored theme on its root, so it is drawn in it before any script runs.
    for (const route of ['/', '/settings']) {
      const served = await (await fetch(new URL(route, host.url))).text();
      expect(served).toMatch(/<html data-theme="solar-flare" style="[^"]*--background: #0f0d0a;[^"]*--brand: #f59e0b;/);
    }
    await page.reload();
    await expect.poll(brand).toBe('#f59e0b');
    const surface = await page.evaluate(() => document.documentElement.style.getPropertyValue('--surface-low'));
    expect(surface).toBe('#1a1611');
    const activeEntry = page.getByRole('navigation', { name: 'Principal' }).locator('[aria-current=page]');
    await expect.poll(() => activeEntry.evaluate((a) => getComputedStyle(a).backgroundColor)).toBe('rgb(245, 158, 11)');
    await snapshot(page, 'frame-dashboard-solar-flare-expanded');
    await page.getByRole('button', { name: 'Contraer barra lateral' }).click();
    await expect.poll(() => page.getByTestId('sidebar').evaluate((s) => s.getBoundingClientRect().width)).toBe(80);
    await snapshot(page, 'frame-dashboard-solar-flare-collapsed');

    await sql(page, "UPDATE settings SET theme = 'dark' WHERE id = 1");
    await page.reload();
    await expect.poll(brand).toBe('#2196F3');
    await waitForDatabase(page);
    await snapshot(page, 'frame-dashboard-azure-expanded');
    await page.getByRole('button', { name: 'Contraer barra lateral' }).click();
    await expect.poll(() => page.getByTestId('sidebar').evaluate((s) => s.getBoundingClientRect().width)).toBe(80);
    await snapshot(page, 'frame-dashboard-azure-collapsed');
  });
});

describe('creating a novel', () => {
  it('stores the row through the database and the cover as a file under Documents/Quillmere', async () => {
    const { page } = browser;
    await open(page, '/personajes');
    const dialog = await createNovel(page, 'La Torre de Sal', {
      name: 'cover.png',
      mimeType: 'image/png',
      buffer: PNG,
    });
    await dialog.getByRole('button', { name: 'Drama' }).click();
    await dialog.getByRole('button', { name: 'Terror' }).click();
    await dialog.getByRole('switch', { name: '¿Es parte de una saga?' }).click();
    await dialog.getByPlaceholder('Nombre de la saga...').fill('Ciclo del Mar');
    await dialog.getByPlaceholder('Futurista, Cyberpunk, Acción...').fill('a, b,, c, ');
    await snapshot(page, 'frame-create-novel-dialog');
    await dialog.getByRole('button', { name: 'Crear Proyecto Literario' }).click();
    await page.waitForURL(new URL('/novelas', host.url).href);
    await expect.poll(() => dialog.count()).toBe(0);

    const row = await novelRow('La Torre de Sal');
    expect(row).toMatchObject({ categories: '["Drama","Terror"]', tags: '["a","b","c"]', saga: 'Ciclo del Mar' });
    const folder = path.join(host.documentsDir, 'Quillmere', 'novels', String(row.id));
    expect(path.dirname(row.image)).toBe(folder);
    expect(path.basename(row.image)).toMatch(/^cover_\d+\.png$/);
    expect(await readFile(row.image)).toEqual(PNG);

    // The saga is offered the next time the dialog opens.
    await page.getByRole('button', { name: 'Nuevo Proyecto' }).click();
    const again = page.getByRole('dialog', { name: 'Crear Nueva Novela' });
    expect(await again.getByPlaceholder('Ej: El Despertar de la Magia').inputValue()).toBe('');
    await again.getByRole('switch', { name: '¿Es parte de una saga?' }).click();
    await again.getByPlaceholder('Nombre de la saga...').focus();
    expect(await again.getByRole('option').allTextContents()).toEqual(['Ciclo del Mar']);
    await again.getByRole('button', { name: 'Cancelar' }).click();
  });

  it('shows pictures saved through the savers (an SVG too) with LocalImage, also after the Documents folder moved', async () => {
    const { page } = browser;
    await open(page, '/');
    const dialog = await createNovel(page, 'Mapa Rojo', { name: 'rojo.svg', mimeType: 'image/svg+xml', buffer: SVG });
    await dialog.getByRole('button', { name: 'Crear Proyecto Literario' }).click();
    await page.waitForURL(new URL('/novelas', host.url).href);
    const svgCover = (await novelRow('Mapa Rojo')).image;
    expect(svgCover).toMatch(/cover_\d+\.svg\+xml$/);

    // A stored name is shown as text, never as markup.
    await sql(page, 'UPDATE settings SET avatar = $1, name = $2 WHERE id = 1', [svgCover, '<i>ana</i>']);
    await page.reload();
    const [width, src] = await avatarWidth(page, '<i>ana</i>');
    expect(src).toMatch(/^blob:/);
    expect(width).toBe(30);
    expect(await page.getByTestId('author-card').locator('i').count()).toBe(0);

    const moved = `/home/someone-else/Documents/Quillmere/novels/${(await novelRow('La Torre de Sal')).id}/${path.basename((await novelRow('La Torre de Sal')).image)}`;
    await sql(page, 'UPDATE settings SET avatar = $1 WHERE id = 1', [moved]);
    await page.reload();
    expect((await avatarWidth(page, '<i>ana</i>'))[0]).toBe(2);

    await sql(page, "UPDATE settings SET avatar = NULL, name = 'Escritor Anónimo' WHERE id = 1");
  });

  it('refuses to read a file outside the Documents folder', async () => {
    const outcome = await invokeInPage(browser.page, 'plugin:fs|read_file', { path: '/etc/hostname' });
    expect(outcome).toMatchObject({ ok: false, error: 'forbidden path: /etc/hostname' });
  });
});

describe('release check', () => {
  async function freshSession(answer: (route: Route) => Promise<void>) {
    const page = await browser.context.newPage();
    await page.setViewportSize({ width: 1440, height: 900 });
    const errors: string[] = [];
    page.on('console', (message) => {
      if (message.type() === 'error') errors.push(message.text());
    });
    page.on('pageerror', (error) => errors.push(`uncaught: ${error.message}`));
    let requests = 0;
    await page.route(RELEASES, (route) => {
      requests += 1;
      return answer(route);
    });
    await open(page, '/');
    return { page, errors, requests: () => requests };
  }

  it('a failing request adds no notice and logs only its fixed prefix', async () => {
    const { page, errors, requests } = await freshSession((route) => route.abort('failed'));
    await eventually(async () => (errors.some((e) => e.startsWith(RELEASE_FAILURE)) ? true : undefined));
    expect(requests()).toBe(1);
    // Beside the check's own line only the browser's network log of the aborted request.
    const browserLine = 'Failed to load resource: net::ERR_FAILED';
    expect(errors.filter((e) => !e.startsWith(RELEASE_FAILURE) && e !== browserLine)).toEqual([]);
    expect(await page.getByTestId('unread-dot').count()).toBe(0);
    await page.getByRole('button', { name: 'Notificaciones' }).click();
    await page.getByText('No hay novedades').waitFor();
    await page.close();
  });

  it('announces a higher version once per session and opens the download page in the system browser', async () => {
    const { page, errors, requests } = await freshSession((route) => release(route, 200, { tag_name: 'v1.0.4' }));
    await page.getByTestId('unread-dot').waitFor();
    await waitForDatabase(page);
    await page.getByRole('button', { name: 'Notificaciones' }).click();
    const cards = page.getByTestId('notification-card');
    await expect.poll(() => cards.count()).toBe(2);
    expect(await cards.nth(0).textContent()).toContain('Sincronización Activa');
    expect(await cards.nth(1).textContent()).toContain('La versión 1.0.4 ya está disponible');
    await snapshot(page, 'frame-notifications-open');
    await page.getByRole('button', { name: 'Descargar Actualización →' }).click();
    await eventually(async () => ((await openedLinks(host)).includes(DOWNLOAD_PAGE) ? true : undefined));
    await page.getByRole('button', { name: 'Marcar todo como leído' }).click();
    await expect.poll(() => page.getByTestId('unread-dot').count()).toBe(0);

    await page.getByRole('navigation', { name: 'Principal' }).getByRole('link', { name: 'Personajes' }).click();
    await page.reload();
    await page.getByTestId('sidebar').waitFor();
    expect(requests()).toBe(1);
    expect(errors).toEqual([]);
    await page.close();
  });
});
