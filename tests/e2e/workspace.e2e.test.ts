// The novel workspace in a real browser against the loopback test host: chapters created, archived
// and deleted, the newChapter flag, the cast with a character linked from another novel of the
// saga, the details dialog with a cover file, and the novel menu. Rows are read back with sqlite3.
import path from 'node:path';
import type { Page } from 'playwright-core';
import { beforeAll, describe, expect, it } from 'vitest';
import type { BrowserSession } from './support/browser';
import { useHostAndBrowser, WIDE } from './support/session';
import { executeInPage } from './support/invoke';
import { sqliteCli, type TestHost } from './support/testhost';
import { snapshot } from './support/snapshot';

const PNG = Buffer.from(
  'iVBORw0KGgoAAAANSUhEUgAAAAIAAAADCAIAAAA2iEnWAAAAEElEQVR4nGNQnPYZiBhQKABj/wn9/EYq+gAAAABJRU5ErkJggg==',
  'base64',
);

let host: TestHost;
let browser: BrowserSession;
let novelId = 0;
let otherId = 0;

const query = (sql: string) => sqliteCli(host, 'quillmere.db', sql);

const execute = executeInPage;

const chapterRows = () =>
  query(
    `SELECT group_concat(order_index || ':' || title || ':' || status, ' | ') FROM chapters WHERE novel_id = ${novelId}`,
  );
const cards = (page: Page) => page.getByTestId('chapter-card');

async function openWorkspace(page: Page, query = '') {
  await page.goto(new URL(`/novelas/editor?id=${novelId}${query}`, host.url).href);
  await page.getByRole('heading', { level: 1 }).waitFor();
}

/** Opening a chapter shows the writing session once it is wired in; this returns to the chapter list. */
async function backToList(page: Page, count: number) {
  const finish = page.getByRole('button', { name: 'Finalizar Edición' });
  await expect.poll(async () => (await finish.count()) > 0 || (await cards(page).count()) === count).toBe(true);
  if ((await finish.count()) > 0) await finish.click();
  await expect.poll(() => cards(page).count()).toBe(count);
}

async function chapterMenu(page: Page, title: string) {
  await cards(page).filter({ hasText: title }).getByRole('button', { name: 'Opciones del capítulo' }).click();
  return page.getByRole('menu');
}

useHostAndBrowser('workspace', (started) => ({ host, browser } = started), { viewport: WIDE });

beforeAll(async () => {
  const { page } = browser;
  await page.goto(host.url);
  await page.getByTestId('author-card').getByText('Escritor Anónimo').waitFor(); // the database is laid out
  [, novelId] = await execute(
    page,
    "INSERT INTO novels (title, description, categories, saga) VALUES ('El faro de Ilvana', 'Una torre junto al mar', '[\"Fantasía\",\"Drama\"]', 'Crónicas del Sur')",
  );
  [, otherId] = await execute(
    page,
    "INSERT INTO novels (title, saga) VALUES ('La ciudad hundida', 'Crónicas del Sur')",
  );
  await execute(
    page,
    "INSERT INTO characters (novel_id, name, role, description) VALUES ($1, 'Ilvana', 'Cartógrafa', 'Lee mapas que aún no existen')",
    [otherId],
  );
});

describe('the workspace', () => {
  it('shows "Novela no encontrada" for an unknown id, with a way back to the library', async () => {
    const { page } = browser;
    await page.goto(new URL('/novelas/editor?id=999', host.url).href);
    await page.getByRole('heading', { level: 1, name: 'Novela no encontrada' }).waitFor();
    await page.getByRole('button', { name: 'VOLVER' }).click();
    await page.waitForURL(new URL('/novelas', host.url).href);
  });

  it('shows the header and the empty chapter list, then adds chapters (a double click adds one)', async () => {
    const { page } = browser;
    await openWorkspace(page);
    expect(await page.getByRole('heading', { level: 1 }).textContent()).toBe('El faro de Ilvana');
    await page.getByText('Saga: Crónicas del Sur').waitFor();
    await page.getByText('El papel espera tus palabras').waitFor();

    await page.getByRole('button', { name: 'Escribir Prólogo' }).click();
    await backToList(page, 1);
    await page.getByRole('button', { name: 'Nuevo Capítulo' }).dblclick();
    await backToList(page, 2);
    await page.getByRole('button', { name: 'Nuevo Capítulo' }).click();
    await backToList(page, 3);
    expect(await chapterRows()).toBe('1:Prólogo:draft | 2:Capítulo 2:draft | 3:Capítulo 3:draft');
    expect(await cards(page).first().textContent()).toContain('Borrador');
    await snapshot(page, 'workspace-chapters-grid', { fullPage: true });
  });

  it('keeps the last title typed fast in the writing session after a reload', async () => {
    const { page } = browser;
    await cards(page).filter({ hasText: 'Capítulo 2' }).click();
    const title = page.getByLabel('Título del capítulo');
    await title.fill('');
    await title.pressSequentially('La tormenta sobre el faro', { delay: 0 }); // one write per keystroke, none awaited
    await page.getByRole('button', { name: 'Finalizar Edición' }).click();
    await cards(page).filter({ hasText: 'La tormenta sobre el faro' }).waitFor(); // listed once every write is stored
    await page.reload();
    await cards(page).filter({ hasText: 'La tormenta sobre el faro' }).waitFor();
    expect(await chapterRows()).toBe('1:Prólogo:draft | 2:La tormenta sobre el faro:draft | 3:Capítulo 3:draft');
    await cards(page).filter({ hasText: 'La tormenta sobre el faro' }).click();
    expect(await page.getByLabel('Título del capítulo').inputValue()).toBe('La tormenta sobre el faro');
    await page.getByRole('button', { name: 'Finalizar Edición' }).click();
    await expect.poll(() => cards(page).count()).toBe(3);
  });

  it('archives and unarchives a chapter, deletes one behind its confirmation, and lists by rows', async () => {
    const { page } = browser;
    await (await chapterMenu(page, 'Capítulo 3')).getByRole('menuitem', { name: 'Archivar' }).click();
    await cards(page).filter({ hasText: 'Capítulo 3' }).getByText('Archivado').waitFor();
    expect(await query(`SELECT status FROM chapters WHERE novel_id = ${novelId} AND title = 'Capítulo 3'`)).toBe(
      'archived',
    );
    await (await chapterMenu(page, 'Capítulo 3')).getByRole('menuitem', { name: 'Desarchivar' }).click();
    await expect
      .poll(() => query(`SELECT status FROM chapters WHERE novel_id = ${novelId} AND title = 'Capítulo 3'`))
      .toBe('draft');

    await (await chapterMenu(page, 'La tormenta sobre el faro')).getByRole('menuitem', { name: 'Eliminar' }).click();
    const dialog = page.getByRole('dialog', { name: 'Eliminar Capítulo' });
    expect(await dialog.innerText()).toContain(
      '¿Estás seguro de que quieres eliminar este capítulo? Esta acción no se puede deshacer.',
    );
    await dialog.getByRole('button', { name: 'Eliminar Capítulo' }).click();
    await expect.poll(() => cards(page).count()).toBe(2);
    expect(await chapterRows()).toBe('1:Prólogo:draft | 3:Capítulo 3:draft');

    await page.getByRole('button', { name: 'Vista de Lista' }).click();
    const [first, second] = await cards(page).evaluateAll((all) =>
      all.map((card) => card.getBoundingClientRect().left),
    );
    expect(first).toBe(second);
    await snapshot(page, 'workspace-chapters-list', { fullPage: true });
    await page.getByRole('button', { name: 'Vista de Cuadrícula' }).click();
  });

  it('newChapter=true adds one chapter after the loaded ones and leaves the address; a reload adds none', async () => {
    const { page } = browser;
    await page.goto(new URL(`/novelas/editor?id=${novelId}&newChapter=true`, host.url).href);
    await page.waitForURL(new URL(`/novelas/editor?id=${novelId}`, host.url).href);
    await backToList(page, 3);
    expect(await chapterRows()).toBe('1:Prólogo:draft | 3:Capítulo 3:draft | 3:Capítulo 3:draft');
    await page.reload();
    await expect.poll(() => cards(page).count()).toBe(3);
    expect(await query(`SELECT count(*) FROM chapters WHERE novel_id = ${novelId}`)).toBe('3');
  });

  it('links a character of another novel of the saga into the cast, and creates one', async () => {
    const { page } = browser;
    await page.getByRole('tab', { name: 'Personajes' }).click();
    await page.getByText('Gestiona los personajes que habitan en El faro de Ilvana.').waitFor();
    expect(await page.getByTestId('cast-card').count()).toBe(0);

    await page.getByRole('button', { name: 'Biblioteca de Saga' }).click();
    const library = page.getByRole('dialog', { name: 'Archivo de la Saga' });
    const candidate = library.getByTestId('saga-candidate').filter({ hasText: 'Ilvana' });
    expect(await candidate.innerText()).toContain('PROCEDENCIA: La ciudad hundida');
    await candidate.getByRole('button', { name: 'Vincular a este Libro' }).click();
    await library.waitFor({ state: 'detached' });
    await page.getByTestId('cast-card').filter({ hasText: 'Ilvana' }).waitFor();
    expect(await query("SELECT novel_id || ' ' || secondary_novels FROM characters WHERE name = 'Ilvana'")).toBe(
      `${otherId} [${novelId}]`,
    );

    await page.getByRole('button', { name: 'Biblioteca de Saga' }).click();
    await library.getByText('No hay personajes en otros proyectos').waitFor();
    await library.getByRole('button', { name: 'Cerrar' }).click();

    await page.getByRole('button', { name: 'Nuevo Personaje' }).click();
    const dialog = page.getByRole('dialog', { name: 'Nuevo Personaje' });
    expect(await dialog.getByRole('button', { name: 'Crear Personaje' }).isDisabled()).toBe(true);
    await dialog.getByLabel('Nombre Completo').fill('Oren');
    await dialog.getByPlaceholder('Ej. Protagonista').fill('Farero');
    await dialog.getByRole('button', { name: 'Crear Personaje' }).click();
    await page.getByTestId('cast-card').filter({ hasText: 'Oren' }).waitFor();
    expect(await query("SELECT novel_id || ' ' || role FROM characters WHERE name = 'Oren'")).toBe(`${novelId} Farero`);
    await snapshot(page, 'workspace-cast', { fullPage: true });
  });

  it('saves the details with a cover stored as a picture file', async () => {
    const { page } = browser;
    await page.getByRole('button', { name: 'Editar detalles' }).click();
    const dialog = page.getByRole('dialog', { name: 'Editar Novela' });
    const title = dialog.getByPlaceholder('Ej: El Despertar de la Magia');
    expect(await title.inputValue()).toBe('El faro de Ilvana');
    await title.fill('El faro de Ilvana (revisado)');
    await dialog.getByTestId('cover-file').setInputFiles({ name: 'portada.png', mimeType: 'image/png', buffer: PNG });
    await dialog.getByRole('button', { name: 'Guardar Cambios' }).click();
    await page.getByRole('heading', { level: 1, name: 'El faro de Ilvana (revisado)' }).waitFor();
    const image = await query(`SELECT image FROM novels WHERE id = ${novelId}`);
    expect(image.startsWith(path.join(host.documentsDir, 'Quillmere', 'novels', String(novelId)))).toBe(true);
    expect(await query(`SELECT categories || ' ' || saga FROM novels WHERE id = ${novelId}`)).toBe(
      '["Fantasía","Drama"] Crónicas del Sur',
    );
  });

  it('archives the novel from its menu and deletes it with everything it holds', async () => {
    const { page } = browser;
    await page.getByRole('button', { name: 'Menú de la novela' }).click();
    await page.getByRole('menuitem', { name: 'Archivar Novela' }).click();
    await page.getByText('Archivada').waitFor();
    expect(await query(`SELECT status FROM novels WHERE id = ${novelId}`)).toBe('archived');

    await page.getByRole('button', { name: 'Menú de la novela' }).click();
    await page.getByRole('menuitem', { name: 'Eliminar Todo' }).click();
    await page
      .getByRole('dialog', { name: 'Eliminar Toda la Novela' })
      .getByRole('button', { name: 'ELIMINAR TODO' })
      .click();
    await page.waitForURL(new URL('/novelas', host.url).href);
    expect(await query(`SELECT count(*) FROM novels WHERE id = ${novelId}`)).toBe('0');
    expect(await query(`SELECT count(*) FROM chapters WHERE novel_id = ${novelId}`)).toBe('0');
    expect(await query("SELECT count(*) FROM characters WHERE name = 'Oren'")).toBe('0');
    expect(await query("SELECT count(*) FROM characters WHERE name = 'Ilvana'")).toBe('1'); // its home is the other novel
  });

  it('ran without console errors', () => {
    expect(browser.errors).toEqual([]);
  });
});
