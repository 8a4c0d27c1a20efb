// The items and factions sections of a world against the loopback test host: records saved
// through their sheets, pictures stored as files, the faction's arsenal written into item rows
// at once, alliances kept with the faction's save; rows read with sqlite3 and jq.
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

/** The snapshot in a window of 800 x 600, then back to the wide one. */
async function snapshotAt800x600(page: Page, name: string) {
  await page.setViewportSize({ width: 800, height: 600 });
  await snapshot(page, name);
  await page.setViewportSize(WIDE);
}

const run = promisify(execFile);

let host: TestHost;
let browser: BrowserSession;
let provider: FakeProvider;
const NOVEL = 7;

const query = (sql: string) => sqliteCli(host, 'quillmere.db', sql);
const jq = (text: string, filter: string) =>
  execFileSync('jq', ['-c', filter], { input: text, encoding: 'utf8' }).trim();
const itemSheet = (page: Page) => page.getByRole('dialog', { name: 'Ficha de Objeto' });
const factionSheet = (page: Page) => page.getByRole('dialog', { name: 'Ficha de Facción' });
let ordenId = 0;
let farosId = 0;

async function openFaction(page: Page, name: string) {
  await page.getByTestId('entry-card').filter({ hasText: name }).click();
  await factionSheet(page).waitFor();
  return factionSheet(page);
}

async function closeSheet(page: Page) {
  await factionSheet(page).getByRole('button', { name: 'VOLVER' }).click();
  await factionSheet(page).waitFor({ state: 'detached' });
}

const itemMetadata = async () => query("SELECT metadata FROM items WHERE name = 'Arpón'");

async function openModule(page: Page, label: string, heading: string) {
  await page.goto(new URL('/worldbuilding', host.url).href);
  await page.getByTestId('world-card').first().click();
  await page.getByTestId('world-module').filter({ hasText: label }).click();
  await page.getByRole('heading', { name: heading }).waitFor();
}

const openItems = (page: Page) => openModule(page, 'Objetos y Artefactos', 'Objetos & Artefactos');

async function pngBytes(): Promise<Buffer> {
  const { stdout } = await run('convert', ['-size', '300x300', 'xc:#c88c1e', 'png:-'], { encoding: 'buffer' });
  return stdout;
}

useHostAndBrowser('items-factions', (started) => ({ host, browser } = started), { viewport: WIDE });

beforeAll(async () => {
  provider = await installFakeProvider(browser.context);
  const { page } = browser;
  await page.goto(host.url);
  await page.getByTestId('author-card').getByText('Escritor Anónimo').waitFor();
  await executeInPage(page, "INSERT INTO novels (id, title, saga) VALUES ($1, 'El faro de Ilvana', 'Sur')", [NOVEL]);
  await executeInPage(page, "INSERT INTO characters (novel_id, name) VALUES ($1, 'Ilse')", [NOVEL]);
  await executeInPage(page, "INSERT INTO factions (novel_id, name, type) VALUES ($1, 'Gremio de Faros', 'Gremio')", [
    NOVEL,
  ]);
  await executeInPage(page, "INSERT INTO items (novel_id, name, type) VALUES ($1, 'Arpón', 'Arma')", [NOVEL]);
  [, ordenId] = await executeInPage(
    page,
    "INSERT INTO factions (novel_id, name, type, motto, metadata) VALUES ($1, 'Orden del Alba', 'Culto/Religión', 'Luz sin fin', '{\"structure\":{\"leader_id\":1}}')",
    [NOVEL],
  );
  await executeInPage(
    page,
    'UPDATE settings SET ai_enabled = 1, ai_provider = \'openai\', ai_metadata = \'{"openai":"sk-fake","gemini":"","claude":""}\' WHERE id = 1',
  );
  farosId = Number(await query("SELECT id FROM factions WHERE name = 'Gremio de Faros'"));
  await executeInPage(
    page,
    "INSERT INTO locations (novel_id, name, type, metadata) VALUES ($1, 'Puerto Gris', 'Ciudad', $2)",
    [NOVEL, JSON.stringify({ society: { faction_id: ordenId } })],
  );
});

describe('the items section', () => {
  it('saves a new item with the defaults of its selectors and its picture under the novel', async () => {
    const { page } = browser;
    await openItems(page);
    await page.getByRole('button', { name: /Nuevo Objeto/ }).click();
    const sheet = itemSheet(page);
    await sheet.waitFor();
    // The stored type outside the list shows as itself.
    expect(await sheet.getByLabel('Tipo', { exact: true }).inputValue()).toBe('Objeto');

    await sheet.getByPlaceholder('Nombre del Objeto').fill('   ');
    await sheet.getByRole('button', { name: /Guardar en Archivo/ }).click();
    await page.getByText('El objeto debe tener un nombre.').last().waitFor();
    expect(await query("SELECT count(*) FROM items WHERE trim(name) = ''")).toBe('0');

    await page
      .getByTestId('image-crop-input')
      .setInputFiles({ name: 'lente.png', mimeType: 'image/png', buffer: await pngBytes() });
    const crop = page.getByRole('dialog', { name: 'Visual del Objeto' });
    await crop.locator('img').waitFor();
    await crop.getByRole('button', { name: 'Confirmar' }).click();
    await crop.waitFor({ state: 'detached' });

    await sheet.getByPlaceholder('Nombre del Objeto').fill('Lente del Faro');
    await sheet.getByLabel('Tipo de superior').selectOption({ label: 'Objeto' });
    const offered = await sheet.getByLabel('Superior', { exact: true }).locator('option').allTextContents();
    expect(offered).toEqual(['-- Seleccionar --', 'Arpón']);
    await sheet.getByLabel('Superior', { exact: true }).selectOption({ label: 'Arpón' });
    await sheet.getByLabel('Tipo de superior').selectOption({ label: '-- Tipo --' });
    await sheet.getByRole('button', { name: 'Notas' }).click();
    await sheet.getByLabel('Notas del Autor').fill('Se apaga en luna nueva');
    await sheet.getByRole('button', { name: /Guardar en Archivo/ }).click();
    await page.getByText('Objeto guardado correctamente').last().waitFor();

    const row = await query(
      "SELECT json_object('type', type, 'rarity', rarity, 'pid', parent_id, 'ptype', parent_type, 'image', image, 'notes', json_extract(metadata, '$.notes')) FROM items WHERE name = 'Lente del Faro'",
    );
    expect(jq(row, '[.type, .rarity, .pid, .ptype, .notes]')).toBe(
      '["Objeto","Común",null,null,"Se apaga en luna nueva"]',
    );
    const image = jq(row, '.image').replace(/"/g, '');
    expect(path.dirname(image)).toBe(path.join(host.documentsDir, 'Quillmere', 'novels', String(NOVEL), 'items'));
    expect(path.basename(image)).toMatch(/^temp_\d+_\d+\.(png|jpe?g|webp)$/);
    await run('identify', [image]);

    const card = page.getByTestId('entry-card').filter({ hasText: 'Lente del Faro' });
    await card.getByText('Común').waitFor();
    await card.getByText('Objeto', { exact: true }).waitFor();
    await snapshot(page, 'items-grid');
    await snapshotAt800x600(page, 'items-grid-small');
  });

  it('keeps runes and abilities, and shows them on the runes tab', async () => {
    const { page } = browser;
    await page.getByTestId('entry-card').filter({ hasText: 'Arpón' }).click();
    const sheet = itemSheet(page);
    await sheet.getByRole('button', { name: 'Grabados & Runas' }).click();
    await sheet.getByRole('button', { name: 'Añadir runa' }).click();
    await sheet.getByRole('button', { name: 'Añadir runa' }).click();
    await sheet.getByLabel('Símbolo').last().selectOption('Ignis');
    await sheet.getByLabel('Nombre de la Runa').last().fill('Runa de Brasa');
    await snapshot(page, 'item-runes');
    await snapshotAt800x600(page, 'item-runes-small');
    await sheet.getByRole('button', { name: 'Propiedades' }).click();
    await sheet.getByRole('button', { name: '+ Añadir' }).click();
    await sheet.getByPlaceholder('Nombre del efecto').fill('Retorno');
    await sheet.getByRole('button', { name: /Guardar en Archivo/ }).click();
    await page.getByText('Objeto guardado correctamente').last().waitFor();
    const metadata = await query("SELECT metadata FROM items WHERE name = 'Arpón'");
    expect(jq(metadata, '[.runes[].symbol, .abilities[].name]')).toBe('["Arcana","Ignis","Retorno"]');
  });
});

describe('the factions section', () => {
  it('keeps a motto held only in its column and shows a typed motto on the card', async () => {
    const { page } = browser;
    // Back to the hub without reloading the page: its item list still predates the item's ability.
    await itemSheet(page).waitFor({ state: 'detached' });
    await page.getByRole('button', { name: 'Volver' }).click();
    await page.getByTestId('world-module').filter({ hasText: 'Facciones y Organizaciones' }).click();
    await page.getByRole('heading', { name: 'Facciones & Organizaciones' }).waitFor();
    await expect.poll(() => page.getByTestId('factions-total').textContent()).toBe('2');

    const sheet = await openFaction(page, 'Orden del Alba');
    expect(await sheet.getByLabel('Lema').inputValue()).toBe('Luz sin fin');
    await sheet.getByLabel('Descripción y Propósito').fill('Guardianes del amanecer');
    await sheet.getByRole('button', { name: /Registrar Cambios/ }).click();
    await page.getByText('Organización guardada correctamente').last().waitFor();
    expect(await query(`SELECT motto || '|' || description FROM factions WHERE id = ${ordenId}`)).toBe(
      'Luz sin fin|Guardianes del amanecer',
    );
    await page.getByTestId('entry-card').filter({ hasText: 'Orden del Alba' }).getByText('"Luz sin fin"').waitFor();

    const faros = await openFaction(page, 'Gremio de Faros');
    await faros.getByLabel('Lema').fill('Siempre encendidos');
    await faros.getByLabel('Color primario').fill('#3b82f6');
    await snapshot(page, 'faction-sheet-blue');
    await faros.getByRole('button', { name: /Registrar Cambios/ }).click();
    await page.getByText('Organización guardada correctamente').last().waitFor();
    await page
      .getByTestId('entry-card')
      .filter({ hasText: 'Gremio de Faros' })
      .getByText('"Siempre encendidos"')
      .waitFor();
    expect(await query(`SELECT json_extract(metadata, '$.colors.primary') FROM factions WHERE id = ${farosId}`)).toBe(
      '#3b82f6',
    );
  });

  it('writes arsenal links into the item row at once, over what was stored meanwhile', async () => {
    const { page } = browser;
    await query(
      `UPDATE items SET metadata = json_set(metadata, '$.properties.owner_ids', json('[4]')) WHERE name = 'Arpón'`,
    );
    let sheet = await openFaction(page, 'Orden del Alba');
    await sheet.getByRole('button', { name: 'Arsenal / Recursos' }).click();
    await sheet
      .getByRole('region', { name: 'Vincular Nuevos Recursos' })
      .getByRole('button', { name: /Arpón/ })
      .click();
    await page.getByText('Arpón vinculado a la facción').last().waitFor();
    await sheet.getByRole('region', { name: 'Recursos Asignados' }).getByText('Arpón').waitFor();
    expect(jq(await itemMetadata(), '[.abilities[0].name, .properties.owner_ids, .properties.faction_ids]')).toBe(
      `["Retorno",[4],[${ordenId}]]`,
    );

    await sheet.getByRole('button', { name: 'Relaciones' }).click();
    await sheet.getByTestId('ruled-location').filter({ hasText: 'Puerto Gris' }).waitFor();
    await sheet.getByRole('button', { name: '[+] Establecer Vínculo' }).click();
    await page.getByPlaceholder('Nombre de la facción...').fill('zzz');
    await page.getByPlaceholder('Nombre de la facción...').press('Enter');
    await page.getByText('No se encontró ninguna facción con ese nombre.').last().waitFor();
    await sheet.getByRole('button', { name: '[+] Establecer Vínculo' }).click();
    await page.getByPlaceholder('Nombre de la facción...').fill('faros');
    await page.getByPlaceholder('Nombre de la facción...').press('Enter');
    await sheet.getByTestId('alliance').filter({ hasText: 'Gremio de Faros' }).waitFor();
    await snapshot(page, 'faction-sheet-red');
    await snapshotAt800x600(page, 'faction-sheet-red-small');
    await closeSheet(page);
    // Closing without saving keeps the link and drops the alliance.
    expect(
      await query(`SELECT json_array_length(metadata, '$.relations.allies') FROM factions WHERE id = ${ordenId}`),
    ).toBe('0');
    expect(jq(await itemMetadata(), '.properties.faction_ids')).toBe(`[${ordenId}]`);

    sheet = await openFaction(page, 'Gremio de Faros');
    await sheet.getByRole('button', { name: 'Arsenal / Recursos' }).click();
    await sheet
      .getByRole('region', { name: 'Vincular Nuevos Recursos' })
      .getByRole('button', { name: /Arpón/ })
      .click();
    await sheet.getByRole('region', { name: 'Recursos Asignados' }).getByText('Arpón').waitFor();
    await closeSheet(page);
    sheet = await openFaction(page, 'Orden del Alba');
    await sheet.getByRole('button', { name: 'Desvincular Arpón' }).click({ force: true });
    await page.getByText('Arpón removido del arsenal').last().waitFor();
    expect(jq(await itemMetadata(), '[.abilities[0].name, .properties.owner_ids, .properties.faction_ids]')).toBe(
      `["Retorno",[4],[${farosId}]]`,
    );
    await closeSheet(page);

    // A faction not saved yet links nothing.
    await page.getByRole('button', { name: /Nueva Organización/ }).click();
    sheet = factionSheet(page);
    await sheet.getByText('No hay recursos asignados.').waitFor();
    const before = await itemMetadata();
    await sheet
      .getByRole('region', { name: 'Vincular Nuevos Recursos' })
      .getByRole('button', { name: /Arpón/ })
      .click();
    await page.waitForTimeout(300);
    expect(await itemMetadata()).toBe(before);
    await closeSheet(page);
  });
});

describe('analysis', () => {
  it('analyses an item with its data and reports a broken reply for a faction', async () => {
    const { page } = browser;
    provider.reset();
    provider.answer('openai', {
      kind: 'text',
      text: '{"feedback": "Un arma con memoria", "risks": ["Demasiado fuerte"], "suggestions": ["Que se oxide"]}',
    });
    await openItems(page);
    await page.getByTestId('entry-card').filter({ hasText: 'Arpón' }).click();
    const sheet = itemSheet(page);
    await sheet.getByRole('button', { name: 'IA', exact: true }).click();
    await page.getByText('Análisis del objeto completado.').last().waitFor();
    await sheet.getByText('Análisis de Artefacto').waitFor();
    await sheet.getByText('Que se oxide').waitFor();
    const sent = JSON.stringify(provider.requests[0]?.body);
    expect(sent).toContain('DATOS DEL OBJETO:');
    expect(sent).toContain('Retorno');
    await sheet.getByRole('button', { name: 'VOLVER' }).click();
    await sheet.waitFor({ state: 'detached' });

    provider.answer('openai', { kind: 'text', text: 'no es JSON' });
    await page.getByRole('button', { name: 'Volver' }).click();
    await page.getByTestId('world-module').filter({ hasText: 'Facciones y Organizaciones' }).click();
    const faction = await openFaction(page, 'Orden del Alba');
    await faction.getByRole('button', { name: 'IA', exact: true }).click();
    await page.getByText('Error al analizar la facción.').last().waitFor();
    expect(JSON.stringify(provider.requests[1]?.body)).toContain('DATOS DE LA FACCIÓN:');
    await closeSheet(page);
  });
});
