// The character sheet opened from the workspace's cast against the loopback test host: one
// control per tab, "Hacer Original", the portrait crop with its palette, the assistant analysis
// (answered by the fake provider), a blank name, an unreadable saga list and a record written
// with older words. Rows are read back with sqlite3 and jq, the portrait file with identify.
import { execFile, execFileSync } from 'node:child_process';
import path from 'node:path';
import { promisify } from 'node:util';
import type { Page } from 'playwright-core';
import { beforeAll, describe, expect, it } from 'vitest';
import type { BrowserSession } from './support/browser';
import { installFakeProvider, type FakeProvider } from './support/fakeProvider';
import { executeInPage } from './support/invoke';
import { useHostAndBrowser, WIDE } from './support/session';
import { sqliteCli, type TestHost } from './support/testhost';
import { snapshot } from './support/snapshot';

const run = promisify(execFile);

let host: TestHost;
let browser: BrowserSession;
let provider: FakeProvider;
let homeId = 0;
let linkedId = 0;
let ilseId = 0;

const query = (sql: string) => sqliteCli(host, 'quillmere.db', sql);

/** A jq filter over a character's stored metadata (compact output). */
async function metadataAt(id: number, filter: string): Promise<string> {
  const text = await query(`SELECT metadata FROM characters WHERE id = ${id}`);
  return execFileSync('jq', ['-c', filter], { input: text, encoding: 'utf8' }).trim();
}

const execute = executeInPage;

const sheet = (page: Page) => page.getByRole('dialog', { name: 'Ficha de personaje' });

async function openCast(page: Page) {
  await page.goto(new URL(`/novelas/editor?id=${homeId}`, host.url).href);
  await page.getByRole('tab', { name: 'Personajes' }).click();
}

async function openSheet(page: Page, name: string) {
  await page.getByTestId('cast-card').filter({ hasText: name }).click();
  await sheet(page).waitFor();
  return sheet(page);
}

/** A PNG of 1000 x 800 in three horizontal bands, made by ImageMagick. */
async function bandsPng(): Promise<Buffer> {
  const bands = '-size 1000x267 xc:#c81e1e -size 1000x266 xc:#1ec81e -size 1000x267 xc:#1e1ec8 -append png:-';
  const { stdout } = await run('convert', bands.split(' '), { encoding: 'buffer' });
  return stdout;
}

const hexToRgb = (hex: string) => [1, 3, 5].map((i) => parseInt(hex.slice(i, i + 2), 16));
const near = (a: number[], b: number[]) => Math.hypot(...a.map((v, i) => v - b[i]!)) < 40;

useHostAndBrowser('characters', (started) => ({ host, browser } = started), { viewport: WIDE });

beforeAll(async () => {
  provider = await installFakeProvider(browser.context);
  const { page } = browser;
  await page.goto(host.url);
  await page.getByTestId('author-card').getByText('Escritor Anónimo').waitFor();
  [, homeId] = await execute(page, "INSERT INTO novels (title, saga) VALUES ('El faro de Ilvana', 'Crónicas del Sur')");
  [, linkedId] = await execute(
    page,
    "INSERT INTO novels (title, saga) VALUES ('La ciudad hundida', 'Crónicas del Sur')",
  );
  const metadata = {
    vitals: { age: '41', location_id: 3 },
    traits: [
      { id: 't1', name: 'Introverted', secondaryName: 'Extroverted', value: -2, type: 'scale' },
      { id: 't9', name: 'Brave', secondaryName: 'Cobarde', value: 1, type: 'scale' },
      { id: 't8', name: 'Leal', secondaryName: 'Traidor', value: 2, type: 'scale' },
    ],
    tags: ['Orphan'],
    mood: 'sin cambios',
  };
  [, ilseId] = await execute(
    page,
    "INSERT INTO characters (novel_id, name, role, description, biography, metadata, secondary_novels) VALUES ($1, 'Ilse', 'Secundario', 'Guardiana del faro', 'Llegó con la marea.', $2, $3)",
    [homeId, JSON.stringify(metadata), JSON.stringify([linkedId])],
  );
  await execute(
    page,
    "INSERT INTO characters (novel_id, name, metadata, secondary_novels) VALUES ($1, 'Marhen', $2, 'oops')",
    [
      homeId,
      JSON.stringify({ traits: [{ id: 'x', name: 'Paciente', secondaryName: 'Impulsivo', value: 3, type: 'scale' }] }),
    ],
  );
  await execute(
    page,
    "INSERT INTO characters (novel_id, name, description) VALUES ($1, ' ilse ', 'La misma, años después')",
    [linkedId],
  );
  await execute(
    page,
    'UPDATE settings SET ai_enabled = 1, ai_provider = \'openai\', ai_metadata = \'{"openai":"sk-fake","gemini":"","claude":""}\' WHERE id = 1',
  );
});

describe('the character sheet from the cast', () => {
  it('reads older words upgraded and writes nothing until saved', async () => {
    const { page } = browser;
    await openCast(page);
    const card = await openSheet(page, 'Ilse');
    await card.getByLabel('Polo izquierdo').first().waitFor();
    expect(await card.getByLabel('Polo izquierdo').first().inputValue()).toBe('Introvertido');
    expect(await card.getByLabel('Polo derecho').first().inputValue()).toBe('Extrovertido');
    expect(await card.getByLabel('Polo izquierdo').nth(1).inputValue()).toBe('Brave');
    await card.getByText('Huérfano').waitFor();
    expect(await metadataAt(ilseId, '.traits[0].name')).toBe('"Introverted"');
    await snapshot(page, 'character-sheet-overview');

    await page.setViewportSize({ width: 800, height: 600 });
    await snapshot(page, 'character-sheet-overview-800x600');
    await page.setViewportSize({ width: 1440, height: 900 });
  });

  it('stores one control of each tab, "Hacer Original" and the upgraded words, without a saga key in the metadata', async () => {
    const { page } = browser;
    const card = sheet(page);
    await card.getByLabel('Otro rol').fill('Mentor');
    await card.getByLabel('Ubicación / Origen').selectOption({ label: '-- Paradero Desconocido --' });
    await card
      .getByText('La ciudad hundida')
      .locator('xpath=ancestor::li')
      .getByRole('button', { name: 'Hacer Original' })
      .click();

    await card.getByRole('button', { name: 'Físico' }).click();
    await card.getByPlaceholder('Negro azabache, despeinado...').fill('Gris ceniza');
    await snapshot(page, 'character-sheet-physical');

    await card.getByRole('button', { name: 'Psicología' }).click();
    await card.getByRole('button', { name: 'Oscuro' }).click();
    await snapshot(page, 'character-sheet-psychology');

    await card.getByRole('button', { name: 'Narrativa' }).click();
    const gravity = card.getByText('Peso en la Trama').locator('xpath=ancestor::label');
    await gravity.getByRole('slider').fill('0');
    await gravity.getByText('0%').waitFor();
    await snapshot(page, 'character-sheet-narrative');

    await card.getByRole('button', { name: 'Resumen' }).click();
    await card.getByLabel('Valor de Introvertido').fill('3');

    await card.getByRole('button', { name: 'Guardar' }).click();
    await sheet(page).waitFor({ state: 'detached' });
    expect(
      await query(`SELECT novel_id || ' ' || secondary_novels || ' ' || role FROM characters WHERE id = ${ilseId}`),
    ).toBe(`${linkedId} [${homeId}] Mentor`);
    expect(
      await metadataAt(
        ilseId,
        '[.vitals.location_id, .narrative.gravity, .psychology.alignment, .physical.hair, .traits[0].name, .traits[0].value, .tags, .mood, has("secondary_novels")]',
      ),
    ).toBe('[null,0,"Oscuro","Gris ceniza","Introvertido",3,["Huérfano"],"sin cambios",false]');
    await page.getByTestId('cast-card').filter({ hasText: 'Ilse' }).waitFor(); // still in the cast, now through its saga list
  });

  it('discards unsaved edits when closed, and refuses a blank name', async () => {
    const { page } = browser;
    const card = await openSheet(page, 'Ilse');
    await card.getByLabel('Nombre del Personaje').fill('Otra');
    await card.getByRole('button', { name: 'VOLVER' }).click();
    await sheet(page).waitFor({ state: 'detached' });
    await openSheet(page, 'Ilse');
    expect(await card.getByLabel('Nombre del Personaje').inputValue()).toBe('Ilse');
    expect(await card.getByLabel('Otro rol').inputValue()).toBe('Mentor');

    const before = await query(`SELECT name || metadata FROM characters WHERE id = ${ilseId}`);
    await card.getByLabel('Nombre del Personaje').fill('   ');
    await card.getByRole('button', { name: 'Guardar' }).click();
    await page.getByText('El personaje debe tener un nombre.').waitFor();
    expect(await card.isVisible()).toBe(true);
    expect(await query(`SELECT name || metadata FROM characters WHERE id = ${ilseId}`)).toBe(before);
    await card.getByLabel('Nombre del Personaje').fill('Ilse');
  });

  it("shows the versions across the saga and copies a version's story", async () => {
    const { page } = browser;
    const card = sheet(page);
    await card.getByRole('button', { name: 'Versiones de Saga' }).click();
    const dialog = page.getByRole('dialog', { name: 'Evolución en la Saga' });
    await expect.poll(() => dialog.getByTestId('saga-version').count()).toBe(2);
    await snapshot(page, 'character-sheet-versions');
    await dialog.getByRole('button', { name: 'Sincronizar Historia' }).click();
    await page.getByText('Datos base sincronizados desde La ciudad hundida').waitFor();
    await dialog.getByRole('button', { name: 'Cerrar' }).click();
  });

  it('crops a portrait into a picture file and takes its palette', async () => {
    const { page } = browser;
    const card = sheet(page);
    await card
      .getByTestId('image-crop-input')
      .setInputFiles({ name: 'bandas.png', mimeType: 'image/png', buffer: await bandsPng() });
    const crop = page.getByRole('dialog', { name: 'Ajustar Imagen' });
    await crop.locator('img').waitFor();
    await snapshot(page, 'character-sheet-crop');
    await crop.getByRole('button', { name: 'Guardar Recorte' }).click();
    await crop.waitFor({ state: 'detached' });
    await expect
      .poll(() =>
        card
          .getByRole('button', { name: /^Color #/ })
          .first()
          .getAttribute('aria-label'),
      )
      .not.toBe('Color #2d3748');
    await snapshot(page, 'character-sheet-portrait');
    await card.getByRole('button', { name: 'Guardar' }).click();
    await sheet(page).waitFor({ state: 'detached' });

    const image = await query(`SELECT image FROM characters WHERE id = ${ilseId}`);
    expect(path.dirname(image)).toBe(
      path.join(host.documentsDir, 'Quillmere', 'novels', String(linkedId), 'characters'),
    );
    const { stdout } = await run('identify', ['-format', '%m %w %h', image]);
    expect(stdout).toBe('JPEG 600 800');
    const colors = JSON.parse(await metadataAt(ilseId, '.visuals.colors')) as string[];
    expect(colors).toHaveLength(3);
    for (const band of [
      [200, 30, 30],
      [30, 200, 30],
      [30, 30, 200],
    ]) {
      expect(colors.some((color) => near(hexToRgb(color), band))).toBe(true);
    }
    expect(await metadataAt(ilseId, '.visuals | has("color_key")')).toBe('false');
    expect(await query(`SELECT biography FROM characters WHERE id = ${ilseId}`)).toBe('Llegó con la marea.'); // the version had no story
  });

  it('analyses the character through the provider and stores the complexity', async () => {
    const { page } = browser;
    provider.answer('openai', {
      kind: 'text',
      text: '```json\n{"complexity": 7, "analysis": "Una guardiana cansada", "risks": [], "suggestions": ["Darle un secreto"]}\n```',
    });
    const card = await openSheet(page, 'Ilse');
    await card.getByRole('button', { name: 'IA' }).click();
    await card.getByText('Análisis de IA: 7/10').waitFor();
    const sent = JSON.stringify(provider.requests[0]?.body);
    expect(sent).toContain('DATOS DEL PERSONAJE:');
    expect(sent).toContain('Ilse');
    await card.getByRole('button', { name: 'Guardar' }).click();
    await sheet(page).waitFor({ state: 'detached' });
    expect(await metadataAt(ilseId, '.vitals.complexity')).toBe('7');
  });

  it('opens a row whose saga list does not parse with its traits, and keeps them after a save', async () => {
    const { page } = browser;
    const card = await openSheet(page, 'Marhen');
    expect(await card.getByLabel('Polo izquierdo').first().inputValue()).toBe('Paciente');
    await card.getByRole('button', { name: 'Guardar' }).click();
    await sheet(page).waitFor({ state: 'detached' });
    const id = await query("SELECT id FROM characters WHERE name = 'Marhen'");
    expect(await query(`SELECT secondary_novels FROM characters WHERE id = ${id}`)).toBe('[]');
    expect(await metadataAt(Number(id), '.traits | map(.name)')).toBe('["Paciente"]');
  });

  it('ran without console errors but the unreadable saga list', () => {
    expect(browser.errors.filter((error) => !error.startsWith('Error parsing metadata'))).toEqual([]);
  });
});
