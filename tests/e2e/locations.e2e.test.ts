// The locations of a world against the loopback test host: a location made from the hub with
// its chips, preset, quick prompts, parent, notes and picture, its residents and chronicle, the
// world map (upload, pins, one map per world, a failing store) and deletion, rows read with
// sqlite3 and jq, pictures with ImageMagick.
import { execFileSync } from 'node:child_process';
import { mkdir, readdir, writeFile } from 'node:fs/promises';
import path from 'node:path';
import type { Locator, Page } from 'playwright-core';
import { beforeAll, describe, expect, it } from 'vitest';
import { artifactsDir, type BrowserSession } from './support/browser';
import { executeInPage } from './support/invoke';
import { useHostAndBrowser, WIDE } from './support/session';
import { sqliteCli, type TestHost } from './support/testhost';
import { settle } from './support/settle';
import { snapshot } from './support/snapshot';

let host: TestHost;
let browser: BrowserSession;
let home = 0;
let second = 0;
let lone = 0;
let valley = 0;
let citadel = 0;

const query = (sql: string) => sqliteCli(host, 'quillmere.db', sql);
const jq = (text: string, filter: string) =>
  execFileSync('jq', ['-c', filter], { input: text, encoding: 'utf8' }).trim();
const metadataOf = (name: string) => query(`SELECT metadata FROM locations WHERE name = '${name}'`);
const sheet = (page: Page) => page.getByRole('dialog', { name: 'Ficha de ubicación' });
const picture = (name: string, size: string) => {
  const file = path.join(artifactsDir, name);
  execFileSync('convert', ['-size', size, 'gradient:steelblue-darkgreen', file]);
  return file;
};

async function openLocations(page: Page, saga: string) {
  await page.goto(new URL('/worldbuilding', host.url).href);
  await page.getByTestId('world-card').filter({ hasText: saga }).click();
  await page.getByTestId('world-module').filter({ hasText: 'Geografía y Ubicaciones' }).click();
  await page.getByRole('heading', { name: 'Mundo & Ubicaciones' }).waitFor();
}

async function openLocation(page: Page, name: string, tab?: string) {
  await page.getByRole('article', { name }).click();
  await sheet(page).waitFor();
  if (tab) await sheet(page).getByRole('button', { name: tab, exact: true }).click();
  return sheet(page);
}

async function saveSheet(page: Page) {
  await sheet(page)
    .getByRole('button', { name: /Sincronizar Atlas/ })
    .click();
  await page.getByText('Ubicación guardada correctamente').last().waitFor();
  await sheet(page).waitFor({ state: 'detached' });
}

async function closeSheet(page: Page) {
  await sheet(page).getByRole('button', { name: 'VOLVER' }).click();
  await sheet(page).waitFor({ state: 'detached' });
}

async function quickPrompt(page: Page, scope: Locator, card: string, answer: string) {
  await scope
    .locator('section')
    .filter({ has: page.getByRole('heading', { name: card, exact: true }) })
    .getByRole('button', { name: /\[\+\] Añadir/ })
    .click();
  const field = page.getByRole('dialog').last().getByRole('textbox');
  await field.fill(answer);
  await field.press('Enter');
}

/** The map box and a click at a fraction of its width and height. */
async function clickMap(page: Page, fx = 0.5, fy = 0.5) {
  const box = (await page.getByTestId('world-map').boundingBox())!;
  await page.mouse.click(box.x + box.width * fx, box.y + box.height * fy);
}

async function uploadMap(page: Page, file: string) {
  await sheet(page).getByTestId('world-map-file').setInputFiles(file);
}

useHostAndBrowser('locations', (started) => ({ host, browser } = started), { viewport: WIDE });

beforeAll(async () => {
  const { page } = browser;
  await page.goto(host.url);
  await page.getByTestId('author-card').getByText('Escritor Anónimo').waitFor();
  const novel = async (title: string, saga: string, updated: string, metadata = '{}') => {
    const [, id] = await executeInPage(page, 'INSERT INTO novels (title, saga, metadata) VALUES ($1, $2, $3)', [
      title,
      saga,
      metadata,
    ]);
    await executeInPage(page, 'UPDATE novels SET updated_at = $1 WHERE id = $2', [updated, id]);
    return id;
  };
  home = await novel('La costa de ámbar', 'Norte', '2030-01-03 00:00:00', '{"cover_note":"sí"}');
  second = await novel('El mar de hielo', 'Norte', '2030-01-02 00:00:00', '{"keep":"intacto"}');
  lone = await novel('Isla sola', 'Sur', '2030-01-01 00:00:00');
  [, valley] = await executeInPage(
    page,
    "INSERT INTO locations (novel_id, name, type) VALUES ($1, 'Valle Hondo', 'Región')",
    [home],
  );
  await executeInPage(page, "INSERT INTO factions (novel_id, name, metadata) VALUES ($1, 'Orden del Faro', $2)", [
    home,
    JSON.stringify({ colors: { primary: '#e11d48' }, lore: { motto: 'La luz no se rinde' } }),
  ]);
});

describe('a location made from the hub', () => {
  it('stores name, type, preset, climate chips, a tradition, the parent and the notes, and reopens them', async () => {
    const { page } = browser;
    await openLocations(page, 'Norte');
    await snapshot(page, 'locations-list-empty-ish', { fullPage: true });
    await page.getByRole('button', { name: /Nueva Ubicación/ }).click();
    const s = sheet(page);
    await s.getByPlaceholder('Nombre del Lugar').fill('Ciudadela de Ámbar');
    await s.getByLabel('Tipo de Ubicación').selectOption('Ciudad');
    await s.getByLabel('Ubicación Padre').selectOption({ label: 'Valle Hondo' });
    await s.getByRole('button', { name: 'Restringido' }).click();
    await snapshot(page, 'locations-sheet-overview', { fullPage: true });

    await s.getByRole('button', { name: 'Geografía', exact: true }).click();
    await s.getByRole('button', { name: 'Metrópolis' }).click();
    const climate = s.getByLabel('Clima Habitual', { exact: true });
    await climate.pressSequentially('Árido,');
    await climate.pressSequentially('Árido,');
    await climate.pressSequentially(' ');
    await climate.press('Enter');
    await climate.pressSequentially('Templado');
    await climate.press('Enter');
    await s.getByText('Densidad de Mundo').waitFor();
    await snapshot(page, 'locations-sheet-geography', { fullPage: true });

    await s.getByRole('button', { name: 'Sociedad', exact: true }).click();
    await quickPrompt(page, s, 'Leyes & Tradiciones', 'Silencio al alba');
    await s.getByRole('list', { name: 'Leyes & Tradiciones' }).getByText('Silencio al alba').waitFor();
    await s.getByLabel('Soberanía').selectOption({ label: 'Orden del Faro' });
    await snapshot(page, 'locations-sheet-society', { fullPage: true });

    await s.getByRole('button', { name: 'Notas', exact: true }).click();
    await s
      .getByPlaceholder('Apuntes rápidos, ideas para escenas en este lugar, secretos de trama...')
      .fill('El faro guarda un mapa falso.');
    await snapshot(page, 'locations-sheet-notes', { fullPage: true });
    await saveSheet(page);

    const row = await query(
      "SELECT json_object('type', type, 'parent', parent_id, 'meta', json(metadata), 'linked', json(secondary_novels), 'owner', novel_id) FROM locations WHERE name = 'Ciudadela de Ámbar'",
    );
    expect(
      jq(
        row,
        '[.type, .parent, .owner, .linked, .meta.geography.climate, .meta.geography.resources_radar, .meta.society.customs, .meta.society.accessibility, .meta.notes]',
      ),
    ).toBe(
      JSON.stringify([
        'Ciudad',
        valley,
        home,
        [],
        'Árido, Templado',
        { natural: 20, safety: 60, tech: 90, population: 100 },
        ['Silencio al alba'],
        'Restringido',
        'El faro guarda un mapa falso.',
      ]),
    );
    citadel = Number(await query("SELECT id FROM locations WHERE name = 'Ciudadela de Ámbar'"));

    const card = page.getByRole('article', { name: 'Ciudadela de Ámbar' });
    await card.getByText('Valle Hondo').waitFor();
    await card.getByText('Árido, Templado').waitFor();
    expect(await page.getByTestId('mapped-count').textContent()).toBe('2');
    await snapshot(page, 'locations-list', { fullPage: true });

    const reopened = await openLocation(page, 'Ciudadela de Ámbar', 'Notas');
    expect(
      await reopened
        .getByPlaceholder('Apuntes rápidos, ideas para escenas en este lugar, secretos de trama...')
        .inputValue(),
    ).toBe('El faro guarda un mapa falso.');
    await reopened.getByRole('button', { name: 'Resumen', exact: true }).click();
    await reopened.getByText('La luz no se rinde').waitFor();
    await closeSheet(page);
  });

  it('keeps a cropped picture in the row as a 16:9 JPEG data URL', async () => {
    const { page } = browser;
    const s = await openLocation(page, 'Ciudadela de Ámbar');
    const chooser = page.waitForEvent('filechooser');
    await s.getByRole('button', { name: 'Cambiar imagen' }).click();
    await (await chooser).setFiles(picture('location-source.png', '900x900'));
    const crop = page.getByRole('dialog', { name: 'Mapeo Visual' });
    await crop.locator('img').waitFor();
    await settle(page);
    await crop.getByRole('button', { name: 'Confirmar' }).click();
    await crop.waitFor({ state: 'detached' });
    await saveSheet(page);
    const image = await query("SELECT image FROM locations WHERE name = 'Ciudadela de Ámbar'");
    expect(image.startsWith('data:image/jpeg;base64,')).toBe(true);
    const file = path.join(artifactsDir, 'location-cropped.jpg');
    await writeFile(file, Buffer.from(image.slice(image.indexOf(',') + 1), 'base64'));
    const [width, height] = execFileSync('identify', ['-format', '%m %w %h', file], { encoding: 'utf8' })
      .split(' ')
      .slice(1)
      .map(Number);
    expect(width! / height!).toBeCloseTo(16 / 9, 2);
    expect(execFileSync('identify', ['-format', '%m', file], { encoding: 'utf8' })).toBe('JPEG');
  });

  it('asks for the laws of reality of a planet, not of a satellite', async () => {
    const { page } = browser;
    const s = await openLocation(page, 'Ciudadela de Ámbar');
    const laws = s.getByText('Leyes de la Realidad');
    for (const [type, shown] of [
      ['Planeta', 1],
      ['Satélite', 0],
    ] as const) {
      await s.getByRole('button', { name: 'Resumen', exact: true }).click();
      await s.getByLabel('Tipo de Ubicación').selectOption(type);
      await s.getByRole('button', { name: 'Geografía', exact: true }).click();
      await expect.poll(() => laws.count()).toBe(shown);
    }
    await closeSheet(page);
  });

  it('counts a resident and adds a chronicle event of the place', async () => {
    const { page } = browser;
    await executeInPage(
      page,
      "INSERT INTO characters (novel_id, name, role, metadata) VALUES ($1, 'Ilse', 'Farera', $2)",
      [home, JSON.stringify({ vitals: { location_id: citadel } })],
    );
    await executeInPage(page, "INSERT INTO characters (novel_id, name, metadata) VALUES ($1, 'Bruno', $2)", [
      home,
      JSON.stringify({ vitals: { location_id: valley } }),
    ]);
    await openLocations(page, 'Norte');
    const s = await openLocation(page, 'Ciudadela de Ámbar', 'Sociedad');
    await s.getByText('1 Residente', { exact: true }).waitFor();
    await s.getByText('Farera').waitFor();
    expect(await s.getByText('Bruno').count()).toBe(0);

    await s.getByRole('button', { name: 'Historia y Trasfondo', exact: true }).click();
    await s.getByRole('button', { name: /Añadir al Eje Temporal/ }).click();
    const event = page.getByRole('dialog', { name: 'Registrar Hito Cronológico' });
    await event.getByPlaceholder('Cruce del Rubicón, La Primera Era...').fill('El gran incendio');
    await event.getByRole('button', { name: /Escribir Historia/ }).click();
    await page.getByText('Evento histórico añadido correctamente').waitFor();
    await event.waitFor({ state: 'detached' });
    await s.getByRole('list', { name: 'Eventos Históricos Registrados' }).getByText('El gran incendio').waitFor();
    await snapshot(page, 'locations-sheet-lore', { fullPage: true });
    const stored = await query(
      "SELECT json(metadata) || '|' || novel_id FROM timeline_events WHERE title = 'El gran incendio'",
    );
    const [metadata, owner] = stored.split('|');
    expect(jq(metadata!, '.locations')).toBe(`[${citadel}]`);
    expect(Number(owner)).toBe(home);
    await closeSheet(page);
  });
});

describe('the world map', () => {
  it('stores an upload in the world of the location and shows it in every sheet of that world', async () => {
    const { page } = browser;
    await executeInPage(page, "INSERT INTO locations (novel_id, name) VALUES ($1, 'Fiordo Blanco')", [second]);
    await openLocations(page, 'Norte');
    const s = await openLocation(page, 'Fiordo Blanco', 'Geografía');
    await s.getByText('Sin Mapa de Referencia').waitFor();
    await uploadMap(page, picture('world-map-1.png', '1200x800'));
    await page.getByText('Mapa del mundo actualizado.').waitFor();
    await s.getByTestId('world-map').waitFor();

    const folder = path.join(host.documentsDir, 'Quillmere', 'novels', String(second), 'locations');
    const files = await readdir(folder);
    expect(files).toHaveLength(1);
    expect(files[0]).toMatch(/^world_map_\d+_\d+\.png$/);
    const written = await query(`SELECT metadata FROM novels WHERE id = ${second}`);
    expect(jq(written, '[.keep, .world_map]')).toBe(JSON.stringify(['intacto', path.join(folder, files[0]!)]));
    await closeSheet(page);

    // A location of the other novel of the world sees the same map.
    const other = await openLocation(page, 'Ciudadela de Ámbar', 'Geografía');
    await other.getByRole('img', { name: 'World Map' }).waitFor();
    expect(await other.getByText('Sin Mapa de Referencia').count()).toBe(0);

    // "Cambiar Mapa" from there replaces the world's one map, not a second one.
    await uploadMap(page, picture('world-map-2.png', '1000x1000'));
    const worldMap = async () => jq(await query(`SELECT metadata FROM novels WHERE id = ${second}`), '.world_map');
    await expect.poll(worldMap).not.toContain(files[0]!);
    const replaced = (await readdir(folder)).filter((name) => name !== files[0]);
    expect(replaced).toHaveLength(1);
    expect(await worldMap()).toBe(JSON.stringify(path.join(folder, replaced[0]!)));
    expect(jq(await query(`SELECT metadata FROM novels WHERE id = ${home}`), '.')).toBe('{"cover_note":"sí"}');
    await closeSheet(page);
  });

  it('places the pin under a click, not after a pan, and keeps it after saving', async () => {
    const { page } = browser;
    const s = await openLocation(page, 'Ciudadela de Ámbar', 'Geografía');
    await s.getByTestId('world-map').waitFor();
    const box = (await s.getByTestId('world-map').boundingBox())!;
    await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
    await page.mouse.down();
    await page.mouse.move(box.x + box.width / 2 + 60, box.y + box.height / 2 + 30, { steps: 4 });
    await page.mouse.up();
    await page.waitForTimeout(20);
    expect(await s.getByTestId('map-pin').count()).toBe(0);

    await s.getByRole('button', { name: 'Restablecer vista' }).click();
    await settle(page);
    await clickMap(page);
    await s.getByTestId('map-pin').waitFor();
    await s.getByRole('button', { name: 'Acercar' }).click();
    await s.getByTestId('map-readout').getByText('150%').waitFor();
    await snapshot(page, 'locations-map-pin', { fullPage: true });
    await saveSheet(page);
    const pin = JSON.parse(jq(await metadataOf('Ciudadela de Ámbar'), '[.geography.map_x, .geography.map_y]'));
    // The mouse lands on whole pixels: within half a percent of the centre.
    expect(pin[0]).toBeCloseTo(50, 0);
    expect(pin[1]).toBeCloseTo(50, 0);
  });

  it('draws a pin stored at x 0 after reopening', async () => {
    const { page } = browser;
    await executeInPage(page, "INSERT INTO locations (novel_id, name, metadata) VALUES ($1, 'Borde Oeste', $2)", [
      home,
      JSON.stringify({ geography: { map_x: 0, map_y: 40 } }),
    ]);
    await openLocations(page, 'Norte');
    const s = await openLocation(page, 'Borde Oeste', 'Geografía');
    await s.getByTestId('map-pin').waitFor();
    await closeSheet(page);
  });

  it('says so when the picture cannot be stored, and writes nothing', async () => {
    const { page } = browser;
    await executeInPage(page, "INSERT INTO locations (novel_id, name) VALUES ($1, 'Roca Sola')", [lone]);
    const novelFolder = path.join(host.documentsDir, 'Quillmere', 'novels', String(lone));
    await mkdir(novelFolder, { recursive: true });
    await writeFile(path.join(novelFolder, 'locations'), 'not a folder');
    await openLocations(page, 'Sur');
    const s = await openLocation(page, 'Roca Sola', 'Geografía');
    await uploadMap(page, picture('world-map-3.png', '800x600'));
    await page.getByText('No se pudo guardar el mapa del mundo').waitFor();
    await s.getByText('Sin Mapa de Referencia').waitFor();
    await s.getByRole('button', { name: 'Subir Mapa del Mundo' }).waitFor();
    expect(await query(`SELECT metadata FROM novels WHERE id = ${lone}`)).toBe('{}');
    await closeSheet(page);
  });
});

describe('deleting', () => {
  it('removes a location once the confirmation is accepted', async () => {
    const { page } = browser;
    await openLocations(page, 'Norte');
    const card = page.getByRole('article', { name: 'Borde Oeste' });
    await card.hover();
    await card.getByRole('button', { name: 'Eliminar' }).click();
    const confirmation = page.getByRole('dialog', { name: 'Eliminar Ubicación' });
    await confirmation.getByText('¿Estás seguro de que quieres eliminar "Borde Oeste"?').waitFor();
    await confirmation.getByRole('button', { name: 'Eliminar' }).click();
    await page.getByText('Ubicación eliminada correctamente').waitFor();
    expect(await query("SELECT count(*) FROM locations WHERE name = 'Borde Oeste'")).toBe('0');
    expect(await page.getByRole('article', { name: 'Borde Oeste' }).count()).toBe(0);
  });
});
