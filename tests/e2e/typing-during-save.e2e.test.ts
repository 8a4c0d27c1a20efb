// Typing while a save runs, against the loopback test host with every host command held back
// during each save (700 ms at least, and until the typing is done): the character sheet (cast panel, characters page, workspace
// cast, a new character), an encyclopedia sheet, the novel details and the settings page keep
// what was typed meanwhile, and a second save stores it. Rows are read back with sqlite3 and jq.
import { execFileSync } from 'node:child_process';
import type { Page } from 'playwright-core';
import { beforeAll, describe, expect, it } from 'vitest';
import type { BrowserSession } from './support/browser';
import { executeInPage } from './support/invoke';
import { useHostAndBrowser, WIDE } from './support/session';
import { sqliteCli, type TestHost } from './support/testhost';

let host: TestHost;
let browser: BrowserSession;
let novelId = 0;
/** Every host command waits for this before it reaches the host (during a save: until the typing is done). */
let held: Promise<void> = Promise.resolve();

const query = (sql: string) => sqliteCli(host, 'quillmere.db', sql);
const jq = (text: string, filter: string) =>
  execFileSync('jq', ['-c', filter], { input: text, encoding: 'utf8' }).trim();

useHostAndBrowser('typing-during-save', (started) => ({ host, browser } = started), { viewport: WIDE });

beforeAll(async () => {
  const { page } = browser;
  await browser.context.route(
    (url) => url.pathname.startsWith('/__ipc/'),
    async (route) => {
      await held;
      await route.continue();
    },
  );
  await page.goto(host.url);
  await page.getByTestId('author-card').getByText('Escritor Anónimo').waitFor();
  [, novelId] = await executeInPage(page, "INSERT INTO novels (title, saga) VALUES ('El faro de Ilvana', 'Sur')");
  await executeInPage(page, "INSERT INTO characters (novel_id, name, role) VALUES ($1, 'Ilse', 'Secundario')", [
    novelId,
  ]);
});

/**
 * Clicks a save button with the bridge held back (at least 700 ms, and until the typing is done),
 * types while the save is under way, then waits until it is done.
 */
async function saveWhileTyping(
  page: Page,
  save: () => Promise<void>,
  typing: () => Promise<void>,
  done: string | (() => Promise<unknown>),
) {
  let release = () => {};
  const typed = new Promise<void>((resolve) => (release = resolve));
  held = Promise.all([typed, new Promise((resolve) => setTimeout(resolve, 700))]).then(() => {});
  try {
    const answered = typeof done === 'string' ? page.getByText(done).last().waitFor() : undefined;
    await save();
    await typing();
    release();
    await (answered ?? (done as () => Promise<unknown>)());
  } finally {
    release();
    held = Promise.resolve();
  }
}

const characterSheet = (page: Page) => page.getByRole('dialog', { name: 'Ficha de personaje' });
const nicknames = (page: Page) => characterSheet(page).getByPlaceholder('Ej: Plav-05, Líder Raven...');
const rank = (page: Page) => characterSheet(page).getByPlaceholder('Ej: Capitán, Comandante...');
const vitals = async (name: string) =>
  jq(await query(`SELECT metadata FROM characters WHERE name = '${name}'`), '.vitals | [.nicknames, .rank, .age]');
const saveSheet = (page: Page) => characterSheet(page).getByRole('button', { name: 'Guardar' }).click();

async function openOverviewCast(page: Page) {
  await page.goto(new URL(`/novela?id=${novelId}`, host.url).href);
  await page.getByRole('tab', { name: 'Personajes' }).click();
}

describe('the character sheet', () => {
  const opens: Array<[where: string, open: (page: Page) => Promise<void>, done: string | null]> = [
    [
      'the cast panel',
      async (page) => {
        await openOverviewCast(page);
        await page.getByTestId('cast-panel-card').filter({ hasText: 'Ilse' }).click();
      },
      'Personaje guardado correctamente',
    ],
    [
      'the characters page',
      async (page) => {
        await page.goto(new URL('/personajes', host.url).href);
        await page.getByTestId('character-card').filter({ hasText: 'Ilse' }).click();
      },
      'Personaje guardado con éxito',
    ],
    [
      'the workspace cast',
      async (page) => {
        await page.goto(new URL(`/novelas/editor?id=${novelId}`, host.url).href);
        await page.getByRole('tab', { name: 'Personajes' }).click();
        await page.getByTestId('cast-card').filter({ hasText: 'Ilse' }).click();
      },
      null,
    ],
  ];

  it.each(opens)('opened from %s keeps a field typed while another one is stored', async (where, open, done) => {
    const { page } = browser;
    await query("UPDATE characters SET metadata = '{}' WHERE name = 'Ilse'");
    await open(page);
    await characterSheet(page).waitFor();
    const tag = where.split(' ').at(-1);
    await nicknames(page).fill(`Plava ${tag}`);
    await saveWhileTyping(
      page,
      () => saveSheet(page),
      () => rank(page).fill(`Capitana ${tag}`),
      done ?? (() => expect.poll(() => vitals('Ilse')).toBe(`["Plava ${tag}","",""]`)),
    );
    await page.waitForTimeout(300);
    expect(await rank(page).inputValue()).toBe(`Capitana ${tag}`);
    expect(await nicknames(page).inputValue()).toBe(`Plava ${tag}`);
    expect(await vitals('Ilse')).toBe(`["Plava ${tag}","",""]`);

    await saveSheet(page);
    await expect.poll(() => vitals('Ilse')).toBe(`["Plava ${tag}","Capitana ${tag}",""]`);
  });

  it('stores a new character once, with what was typed during its first save', async () => {
    const { page } = browser;
    await openOverviewCast(page);
    await page.getByRole('button', { name: /Nuevo Personaje/ }).click();
    await characterSheet(page).getByPlaceholder('Nombre del Personaje').fill('Orla-Mae O’Brien');
    const age = characterSheet(page).getByLabel('Edad', { exact: true });
    await saveWhileTyping(
      page,
      () => saveSheet(page),
      () => age.fill('41 🌊'),
      'Personaje guardado correctamente',
    );
    await page.waitForTimeout(300);
    expect(await age.inputValue()).toBe('41 🌊');
    await saveSheet(page);
    await expect.poll(() => vitals('Orla-Mae O’Brien')).toBe('["","","41 🌊"]');
    expect(await query("SELECT count(*) FROM characters WHERE name = 'Orla-Mae O’Brien'")).toBe('1');
  });
});

describe('an encyclopedia sheet', () => {
  it('stays open with what was typed during the save, and the next save stores it in the same row', async () => {
    const { page } = browser;
    await page.goto(new URL('/worldbuilding', host.url).href);
    await page.getByTestId('world-card').first().click();
    await page.getByTestId('world-module').filter({ hasText: 'Objetos y Artefactos' }).click();
    await page.getByRole('button', { name: /Nuevo Objeto/ }).click();
    const sheet = page.getByRole('dialog', { name: 'Ficha de Objeto' });
    await sheet.getByPlaceholder('Nombre del Objeto').fill('Brújula de Ilvana');
    await saveWhileTyping(
      page,
      () => sheet.getByRole('button', { name: /Guardar en Archivo/ }).click(),
      async () => {
        await sheet.getByRole('button', { name: 'Notas' }).click();
        await sheet.getByLabel('Notas del Autor').fill('Apunta siempre al faro');
      },
      'Objeto guardado correctamente',
    );
    await page.waitForTimeout(300);
    expect(await sheet.getByLabel('Notas del Autor').inputValue()).toBe('Apunta siempre al faro');
    expect(await query("SELECT json_extract(metadata, '$.notes') FROM items WHERE name = 'Brújula de Ilvana'")).toBe(
      '',
    );
    await sheet.getByRole('button', { name: /Guardar en Archivo/ }).click();
    await sheet.waitFor({ state: 'detached' });
    expect(
      await query(
        "SELECT count(*) || '|' || json_extract(metadata, '$.notes') FROM items WHERE name = 'Brújula de Ilvana'",
      ),
    ).toBe('1|Apunta siempre al faro');
  });
});

describe('the novel details form', () => {
  it('stays open with a field typed during the save; the next save stores it', async () => {
    const { page } = browser;
    await page.goto(new URL(`/novelas/editor?id=${novelId}`, host.url).href);
    await page.getByRole('button', { name: 'Editar detalles' }).click();
    const dialog = page.getByRole('dialog', { name: 'Editar Novela' });
    await dialog.getByPlaceholder('Ej: El Despertar de la Magia').fill('El faro de Ilvana — II');
    const synopsis = dialog.getByPlaceholder('Escribe un breve resumen de tu historia...');
    await saveWhileTyping(
      page,
      () => dialog.getByRole('button', { name: 'Guardar Cambios' }).click(),
      () => synopsis.fill('Vuelve la marea «grande».'),
      'El faro de Ilvana — II',
    );
    await page.waitForTimeout(1500);
    expect(await synopsis.inputValue()).toBe('Vuelve la marea «grande».');
    await dialog.getByRole('button', { name: 'Guardar Cambios' }).click();
    await dialog.waitFor({ state: 'detached' });
    expect(await query(`SELECT title || '|' || description FROM novels WHERE id = ${novelId}`)).toBe(
      'El faro de Ilvana — II|Vuelve la marea «grande».',
    );
  });
});

describe('the settings page', () => {
  it('does not reload over a field typed during the save; the next save stores it and reloads', async () => {
    const { page } = browser;
    await page.goto(new URL('/settings', host.url).href);
    await page.getByRole('heading', { name: 'Ajustes', level: 1 }).waitFor();
    const alias = await query('SELECT alias FROM settings WHERE id = 1');
    await page.getByLabel('Nombre Público').fill('Ana Lucía');
    let reloads = 0;
    const counted = () => reloads++;
    page.on('load', counted);
    try {
      await saveWhileTyping(
        page,
        () => page.getByRole('button', { name: 'Guardar Cambios' }).click(),
        () => page.getByLabel('Alias / Identificador').fill('ana-lu'),
        'Los últimos cambios aún no se han guardado.',
      );
      await page.waitForTimeout(2000);
      expect(reloads).toBe(0);
      expect(await page.getByLabel('Alias / Identificador').inputValue()).toBe('ana-lu');
      expect(await query("SELECT name || '|' || alias FROM settings WHERE id = 1")).toBe(`Ana Lucía|${alias}`);

      const reloaded = page.waitForEvent('load');
      await page.getByRole('button', { name: 'Guardar Cambios' }).click();
      await reloaded;
      expect(await query("SELECT name || '|' || alias FROM settings WHERE id = 1")).toBe('Ana Lucía|ana-lu');
    } finally {
      page.off('load', counted);
    }
  });
});
