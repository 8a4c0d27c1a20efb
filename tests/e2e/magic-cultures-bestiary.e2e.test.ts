// Magic systems, cultures and the bestiary of a world against the loopback test host: what a
// new record stores, fields kept that the sheets have no input for, the two independent practice
// lists, the homeland, the notes, a picture of an unsaved entry and the analyses; rows read with
// sqlite3 and jq.
import { execFile, execFileSync } from 'node:child_process';
import { readdir } from 'node:fs/promises';
import path from 'node:path';
import { promisify } from 'node:util';
import type { Page } from 'playwright-core';
import { beforeAll, describe, expect, it } from 'vitest';
import type { BrowserSession } from './support/browser';
import { installFakeProvider, type FakeProvider } from './support/fakeProvider';
import { executeInPage } from './support/invoke';
import { useHostAndBrowser, WIDE } from './support/session';
import { snapshot } from './support/snapshot';
import { sqliteCli, type TestHost } from './support/testhost';

const run = promisify(execFile);

let host: TestHost;
let browser: BrowserSession;
let provider: FakeProvider;
let novel = 0;
let solar = 0;
let tide = 0;
let valley = 0;

const query = (sql: string) => sqliteCli(host, 'quillmere.db', sql);
const jq = (text: string, filter: string) =>
  execFileSync('jq', ['-c', filter], { input: text, encoding: 'utf8' }).trim();
const row = (table: string, name: string) =>
  query(
    `SELECT json_object('type', ${table === 'bestiary_flora' ? 'species_type' : 'type'}, 'meta', json(metadata)${
      table === 'bestiary_flora' ? ", 'habitat', habitat" : ''
    }) FROM ${table} WHERE name = '${name}'`,
  );
/** The whole row as text, to compare before and after. */
const wholeRow = (table: string, id: number) => query(`SELECT * FROM ${table} WHERE id = ${id}`);

const SHEETS = {
  magic: 'Ficha del sistema de magia',
  cultures: 'Ficha de la cultura',
  bestiary: 'Ficha del bestiario',
} as const;
const MODULES = { magic: 'Sistemas de Magia', cultures: 'Culturas y Religiones', bestiary: 'Bestiario y Flora' };
const TITLES = { magic: 'Sistemas de Magia', cultures: 'Culturas & Tradiciones', bestiary: 'Bestiario & Flora' };
type Kind = keyof typeof SHEETS;

const sheet = (page: Page, kind: Kind) => page.getByRole('dialog', { name: SHEETS[kind] });

async function openSection(page: Page, kind: Kind) {
  await page.goto(new URL('/worldbuilding', host.url).href);
  await page.getByTestId('world-card').first().click();
  await page.getByTestId('world-module').filter({ hasText: MODULES[kind] }).click();
  await page.getByRole('heading', { name: TITLES[kind] }).waitFor();
}

async function openCard(page: Page, kind: Kind, name: string) {
  await page.getByRole('article', { name }).click();
  await sheet(page, kind).waitFor();
  return sheet(page, kind);
}

async function save(page: Page, kind: Kind, button: RegExp, toast: string) {
  await sheet(page, kind).getByRole('button', { name: button }).click();
  await page.getByText(toast).last().waitFor();
  await sheet(page, kind).waitFor({ state: 'detached' });
}

useHostAndBrowser('magic-cultures-bestiary', (started) => ({ host, browser } = started), { viewport: WIDE });

beforeAll(async () => {
  provider = await installFakeProvider(browser.context);
  const { page } = browser;
  await page.goto(host.url);
  await page.getByTestId('author-card').getByText('Escritor Anónimo').waitFor();
  [, novel] = await executeInPage(page, "INSERT INTO novels (title, saga) VALUES ('El archivo de Norte', 'Norte')");
  [, valley] = await executeInPage(page, "INSERT INTO locations (novel_id, name) VALUES ($1, 'Valle Gris')", [novel]);
  [, solar] = await executeInPage(
    page,
    "INSERT INTO magic_systems (novel_id, name, type, metadata) VALUES ($1, 'Magia Solar', 'Divino', $2)",
    [novel, JSON.stringify({ rules: { laws: 'La luz no se crea', limitations: '' }, notes: 'antigua' })],
  );
  [, tide] = await executeInPage(
    page,
    "INSERT INTO cultures (novel_id, name, type, metadata) VALUES ($1, 'Pueblo de la Marea', 'Religión', $2)",
    [novel, JSON.stringify({ beliefs: { gods_entities: 'La Madre Mar' } })],
  );
  await executeInPage(
    page,
    'UPDATE settings SET ai_enabled = 1, ai_provider = \'openai\', ai_metadata = \'{"openai":"sk-fake","gemini":"","claude":""}\' WHERE id = 1',
  );
});

describe('magic systems', () => {
  it('stores a new system untouched as "Hard Magic" and shows it on its card', async () => {
    const { page } = browser;
    await openSection(page, 'magic');
    await page.getByRole('button', { name: /Nuevo Sistema/ }).click();
    const card = sheet(page, 'magic');
    expect(await card.getByLabel('Tipo de sistema').inputValue()).toBe('Hard Magic');
    await card.getByPlaceholder('Nombre del Sistema').fill('Alomancia');
    await snapshot(page, 'catalogues-magic-sheet');
    await save(page, 'magic', /Sellar Conocimiento/, 'Sistema de magia guardado correctamente');
    expect(
      jq(await row('magic_systems', 'Alomancia'), '[.type, .meta.power_tiers[0].name, .meta.fundamentals.rarity]'),
    ).toBe('["Hard Magic","Iniciado","Poco común"]');
    const shown = page.getByRole('article', { name: 'Alomancia' });
    await shown.getByText('Hard Magic').waitFor();
    await shown.getByText('"Sin coste aparente"').waitFor();
    await snapshot(page, 'catalogues-magic-grid');
  });

  it('keeps stored laws through a save from the sheet and shows "Tiene Leyes"', async () => {
    const { page } = browser;
    await openSection(page, 'magic');
    await page.getByRole('article', { name: 'Magia Solar' }).getByText('Tiene Leyes').waitFor();
    const card = await openCard(page, 'magic', 'Magia Solar');
    await card.getByPlaceholder('Ej: Vetas de Éter, El Sol, Sacrificio...').fill('El sol');
    await save(page, 'magic', /Sellar Conocimiento/, 'Sistema de magia guardado correctamente');
    expect(jq(await row('magic_systems', 'Magia Solar'), '[.meta.rules.laws, .meta.fundamentals.source]')).toBe(
      '["La luz no se crea","El sol"]',
    );
    await page.getByRole('article', { name: 'Magia Solar' }).getByText('Tiene Leyes').waitFor();
  });

  it('ticking a practising culture leaves that culture row as it was', async () => {
    const { page } = browser;
    const before = await wholeRow('cultures', tide);
    await openSection(page, 'magic');
    const card = await openCard(page, 'magic', 'Magia Solar');
    await card.getByRole('button', { name: /Historia y Saber Arcano/ }).click();
    await card.getByRole('checkbox', { name: 'Pueblo de la Marea' }).check();
    await save(page, 'magic', /Sellar Conocimiento/, 'Sistema de magia guardado correctamente');
    expect(jq(await row('magic_systems', 'Magia Solar'), '.meta.lore.practiced_by')).toBe(`[${tide}]`);
    expect(await wholeRow('cultures', tide)).toBe(before);
  });

  it('analyses a system through the provider with the system catalogue prompt', async () => {
    const { page } = browser;
    provider.reset();
    provider.answer('openai', {
      kind: 'text',
      text: '```json\n{"feedback": "Sólido", "risks": ["Sin coste"], "suggestions": ["Un precio"]}\n```',
    });
    await openSection(page, 'magic');
    const card = await openCard(page, 'magic', 'Magia Solar');
    await card.getByRole('button', { name: 'IA', exact: true }).click();
    await page.getByText('Análisis del sistema completado.').waitFor();
    await card.getByText('Diagnóstico del Sistema').waitFor();
    await card.getByText('Un precio').waitFor();
    const sent = JSON.stringify(provider.requests[0]?.body);
    expect(sent).toContain('DATOS DEL SISTEMA:');
    expect(sent).toContain('La luz no se crea');
    await card.getByRole('button', { name: /VOLVER/ }).click();
  });
});

describe('cultures', () => {
  it('ticking a practised magic system leaves that system row as it was', async () => {
    const { page } = browser;
    const before = await wholeRow('magic_systems', solar);
    await openSection(page, 'cultures');
    const card = await openCard(page, 'cultures', 'Pueblo de la Marea');
    await card.getByRole('button', { name: /Creencias & Valores/ }).click();
    await card.getByRole('checkbox', { name: 'Magia Solar' }).check();
    await card.getByRole('checkbox', { name: 'Alomancia' }).check();
    await snapshot(page, 'catalogues-culture-sheet');
    await save(page, 'cultures', /Registrar Cultura/, 'Cultura guardada correctamente');
    expect(jq(await row('cultures', 'Pueblo de la Marea'), '.meta.beliefs.practiced_magic | length')).toBe('2');
    expect(await wholeRow('magic_systems', solar)).toBe(before);
    await page
      .getByRole('article', { name: 'Pueblo de la Marea' })
      .getByTestId('beliefs-count')
      .getByText('3')
      .waitFor();
    await page.getByRole('article', { name: 'Pueblo de la Marea' }).getByText('Tiene Religión').waitFor();
  });

  it('stores a homeland by id, null for no territory, and keeps the id of a deleted homeland', async () => {
    const { page } = browser;
    await openSection(page, 'cultures');
    let card = await openCard(page, 'cultures', 'Pueblo de la Marea');
    await card.getByRole('button', { name: /Trasfondo y Región/ }).click();
    const homeland = card.getByRole('combobox', { name: 'Tierras de Origen / Hogar' });
    await homeland.selectOption({ label: 'Valle Gris' });
    await save(page, 'cultures', /Registrar Cultura/, 'Cultura guardada correctamente');
    expect(jq(await row('cultures', 'Pueblo de la Marea'), '.meta.lore.homeland_id')).toBe(String(valley));

    card = await openCard(page, 'cultures', 'Pueblo de la Marea');
    await card
      .getByRole('combobox', { name: 'Tierras de Origen / Hogar' })
      .selectOption({ label: '-- Sin Territorio Específico --' });
    await save(page, 'cultures', /Registrar Cultura/, 'Cultura guardada correctamente');
    expect(jq(await row('cultures', 'Pueblo de la Marea'), '.meta.lore | has("homeland_id"), .homeland_id')).toBe(
      'true\nnull',
    );

    card = await openCard(page, 'cultures', 'Pueblo de la Marea');
    await card.getByRole('combobox', { name: 'Tierras de Origen / Hogar' }).selectOption({ label: 'Valle Gris' });
    await save(page, 'cultures', /Registrar Cultura/, 'Cultura guardada correctamente');
    await executeInPage(page, 'DELETE FROM locations WHERE id = $1', [valley]);
    await openSection(page, 'cultures');
    card = await openCard(page, 'cultures', 'Pueblo de la Marea');
    await card.getByRole('button', { name: /Trasfondo y Región/ }).click();
    expect(await card.getByRole('combobox', { name: 'Tierras de Origen / Hogar' }).inputValue()).toBe('');
    await card.getByPlaceholder('¿De dónde vienen? ¿Cómo se fundaron?').fill('Del mar');
    await save(page, 'cultures', /Registrar Cultura/, 'Cultura guardada correctamente');
    expect(jq(await row('cultures', 'Pueblo de la Marea'), '[.meta.lore.homeland_id, .meta.lore.origins]')).toBe(
      `[${valley},"Del mar"]`,
    );
  });
});

describe('the bestiary', () => {
  it('stores a new entry untouched with its defaults; the card follows the threat score', async () => {
    const { page } = browser;
    await openSection(page, 'bestiary');
    await page.getByRole('button', { name: /Nueva Entrada/ }).click();
    let card = sheet(page, 'bestiary');
    await card.getByPlaceholder('Nombre de la Especie...').fill('Lobo de ceniza');
    await save(page, 'bestiary', /Guardar Registro/, 'Entrada guardada correctamente');
    const stored = await row('bestiary_flora', 'Lobo de ceniza');
    expect(
      jq(
        stored,
        '[.type, .meta.ecology.locations, .meta.abilities.threat_score, .habitat, (.meta.abilities | has("danger_level"))]',
      ),
    ).toBe('["Criatura",[],1,"",false]');
    let shown = page.getByRole('article', { name: 'Lobo de ceniza' });
    await shown.getByText('Hábitat Desconocido').waitFor();
    expect(await shown.getByTestId('danger-word').textContent()).toBe('Bajo');
    expect(await shown.getByTestId('danger-bar').getAttribute('data-level')).toBe('2');

    card = await openCard(page, 'bestiary', 'Lobo de ceniza');
    await card.getByRole('button', { name: /Habilidades & Peligro/ }).click();
    await card.getByRole('slider', { name: 'Nivel de Amenaza Térmico' }).fill('90');
    await card.getByText('90%').waitFor();
    await snapshot(page, 'catalogues-bestiary-threat');
    await card.getByRole('button', { name: /Hábitat & Dieta/ }).click();
    await card.getByPlaceholder('Bosques profundos, fondos marinos, volcanes activos...').fill('Cenizales del sur');
    await card.getByPlaceholder('Buscar zona, ecosistema o región...').fill('Val');
    await card.getByText('No se encontraron resultados').waitFor(); // the valley was deleted above
    await save(page, 'bestiary', /Guardar Registro/, 'Entrada guardada correctamente');
    shown = page.getByRole('article', { name: 'Lobo de ceniza' });
    await shown.getByText('Cenizales del sur').waitFor();
    expect(await shown.getByTestId('danger-word').textContent()).toBe('Letal');
    await shown.getByTestId('deadly-badge').waitFor();
    expect(jq(await row('bestiary_flora', 'Lobo de ceniza'), '[.meta.abilities.threat_score, .habitat]')).toBe(
      '[90,""]',
    );
    await snapshot(page, 'catalogues-bestiary-grid');
  });

  it('stores the picture of an unsaved entry as beast_<ms>_<ms> under the novel', async () => {
    const { page } = browser;
    await openSection(page, 'bestiary');
    await page.getByRole('button', { name: /Nueva Entrada/ }).click();
    const { stdout } = await run('convert', ['-size', '400x300', 'xc:#2a9d8f', 'png:-'], { encoding: 'buffer' });
    await page
      .getByTestId('image-crop-input')
      .setInputFiles({ name: 'musgo.png', mimeType: 'image/png', buffer: stdout });
    const crop = page.getByRole('dialog', { name: 'Imagen de la Especie' });
    await crop.locator('img').waitFor();
    await crop.getByRole('button', { name: 'Confirmar' }).click();
    await crop.waitFor({ state: 'detached' });
    const folder = path.join(host.documentsDir, 'Quillmere', 'novels', String(novel), 'characters');
    await expect.poll(async () => (await readdir(folder).catch(() => [])).join(' ')).toMatch(/^beast_\d+_\d+\.\w+$/);
    const card = sheet(page, 'bestiary');
    await card.getByPlaceholder('Nombre de la Especie...').fill('Musgo lumínico');
    await card.getByLabel('Tipo de especie').selectOption('Planta / Flora');
    await save(page, 'bestiary', /Guardar Registro/, 'Entrada guardada correctamente');
    const image = await query("SELECT image FROM bestiary_flora WHERE name = 'Musgo lumínico'");
    expect(path.basename(image)).toMatch(/^beast_\d+_\d+\.\w+$/);
  });

  it('sends its own prompt for analysis', async () => {
    const { page } = browser;
    provider.reset();
    provider.answer('openai', {
      kind: 'text',
      text: '{"feedback": "Creíble", "risks": ["Sin depredadores"], "suggestions": ["Muda estacional"]}',
    });
    await openSection(page, 'bestiary');
    const card = await openCard(page, 'bestiary', 'Lobo de ceniza');
    await card.getByRole('button', { name: 'IA', exact: true }).click();
    await page.getByText('Análisis biológico completado.').waitFor();
    await card.getByText('Muda estacional').waitFor();
    const sent = JSON.stringify(provider.requests[0]?.body);
    expect(sent).toContain(
      JSON.stringify(
        'Eres un xenobiólogo y experto en diseño de criaturas fantásticas. Analiza esta especie:\n' +
          `${' '.repeat(12)}\n${' '.repeat(12)}DATOS DE LA CRIATURA:\n${' '.repeat(12)}{\n  "name": "Lobo de ceniza",`,
      ).slice(1, -1),
    );
    expect(sent).not.toContain('lore');
    await snapshot(page, 'catalogues-bestiary-sheet');
    await card.getByRole('button', { name: /VOLVER/ }).click();
  });
});

describe('the notes tabs', () => {
  it.each([
    [
      'magic',
      'Magia Solar',
      'Notas',
      /Sellar Conocimiento/,
      'Sistema de magia guardado correctamente',
      'magic_systems',
    ],
    ['cultures', 'Pueblo de la Marea', 'Notas', /Registrar Cultura/, 'Cultura guardada correctamente', 'cultures'],
    [
      'bestiary',
      'Lobo de ceniza',
      'Notas de Campo',
      /Guardar Registro/,
      'Entrada guardada correctamente',
      'bestiary_flora',
    ],
  ] as const)(
    '%s: what is typed survives a tab switch, the save and a reload',
    async (kind, name, tab, button, toast, table) => {
      const { page } = browser;
      await openSection(page, kind);
      const card = await openCard(page, kind, name);
      await card.getByRole('button', { name: new RegExp(`^\\s*${tab}$`) }).click();
      const notes = card.getByRole('textbox').last();
      await notes.fill(`Idea para ${name}`);
      await card.locator('nav button').first().click();
      await card.getByRole('button', { name: new RegExp(`^\\s*${tab}$`) }).click();
      expect(await card.getByRole('textbox').last().inputValue()).toBe(`Idea para ${name}`);
      await save(page, kind, button, toast);
      expect(jq(await row(table, name), '.meta.notes')).toBe(JSON.stringify(`Idea para ${name}`));
      await page.reload();
      await openSection(page, kind);
      const reopened = await openCard(page, kind, name);
      await reopened.getByRole('button', { name: new RegExp(`^\\s*${tab}$`) }).click();
      expect(await reopened.getByRole('textbox').last().inputValue()).toBe(`Idea para ${name}`);
      await reopened.getByRole('button', { name: /VOLVER/ }).click();
    },
  );
});

describe('in a small window', () => {
  it('shows the three grids and a sheet at 800 x 600', async () => {
    const { page } = browser;
    await page.setViewportSize({ width: 800, height: 600 });
    for (const kind of ['magic', 'cultures', 'bestiary'] as const) {
      await openSection(page, kind);
      await snapshot(page, `catalogues-small-${kind}-grid`);
      // The first card of the grid is whole inside the window.
      const first = (await page.getByRole('article').first().boundingBox())!;
      expect(first.x >= 0 && first.x + first.width <= 800, kind).toBe(true);
    }
    const card = await openCard(page, 'bestiary', 'Lobo de ceniza');
    await card.getByRole('button', { name: /Hábitat & Dieta/ }).click();
    await snapshot(page, 'catalogues-small-bestiary-sheet');
    // The sheet fills the window and its way back stays in reach.
    const box = (await card.boundingBox())!;
    expect({ x: box.x, y: box.y, height: box.height }).toEqual({ x: 0, y: 0, height: 600 });
    expect(box.width).toBeGreaterThan(780); // the window less at most a scroll bar
    expect(await card.getByRole('button', { name: /VOLVER/ }).isVisible()).toBe(true);
    await card.getByRole('button', { name: /VOLVER/ }).click();
    await page.setViewportSize(WIDE);
  });
});
