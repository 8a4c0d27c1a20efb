// The sheet's "Galería Visual" and "Inventario" tabs, opened from /personajes against the loopback
// test host: pictures stored as files and listed with the save, and item ownership written at once
// into the items' own rows (read back with sqlite3 and jq).
import { execFile, execFileSync } from 'node:child_process';
import { existsSync, readdirSync } from 'node:fs';
import path from 'node:path';
import { promisify } from 'node:util';
import type { Page } from 'playwright-core';
import { beforeAll, describe, expect, it } from 'vitest';
import type { BrowserSession } from './support/browser';
import { executeInPage } from './support/invoke';
import { useHostAndBrowser, WIDE } from './support/session';
import { eventually, sqliteCli, type TestHost } from './support/testhost';
import { snapshot } from './support/snapshot';

const run = promisify(execFile);

let host: TestHost;
let browser: BrowserSession;
const id: Record<string, number> = {};

const query = (sql: string) => sqliteCli(host, 'quillmere.db', sql);
const sheet = (page: Page) => page.getByRole('dialog', { name: 'Ficha de personaje' });

/** A jq filter over a row's stored metadata (compact output). */
async function metadataAt(table: string, rowId: number, filter: string): Promise<string> {
  const text = await query(`SELECT metadata FROM ${table} WHERE id = ${rowId}`);
  return execFileSync('jq', ['-c', filter], { input: text, encoding: 'utf8' }).trim();
}

async function pngOf(colour: string): Promise<Buffer> {
  const { stdout } = await run('convert', ['-size', '300x400', `xc:${colour}`, 'png:-'], { encoding: 'buffer' });
  return stdout;
}

async function openTab(page: Page, name: string, tab: string) {
  await page.getByTestId('character-card').filter({ hasText: name }).click();
  await sheet(page).getByRole('button', { name: tab }).click();
}

useHostAndBrowser('gallery-inventory', (started) => ({ host, browser } = started), { viewport: WIDE });

beforeAll(async () => {
  const { page } = browser;
  await page.goto(host.url);
  await page.getByTestId('author-card').getByText('Escritor Anónimo').waitFor();
  [, id.novel] = await executeInPage(page, "INSERT INTO novels (title) VALUES ('Ceniza')");
  for (const name of ['Lia', 'Otro']) {
    [, id[name]] = await executeInPage(page, 'INSERT INTO characters (novel_id, name) VALUES ($1, $2)', [
      id.novel,
      name,
    ]);
  }
  const item = async (name: string, type: string, rarity: string, metadata: unknown) =>
    (
      await executeInPage(
        page,
        'INSERT INTO items (novel_id, name, type, rarity, metadata) VALUES ($1, $2, $3, $4, $5)',
        [id.novel, name, type, rarity, JSON.stringify(metadata)],
      )
    )[1];
  id.sword = await item('Espada Rota', 'Arma', 'Legendario', { properties: { is_unique: true, owner_id: id.Otro } });
  id.cloak = await item('Capa Gris', 'Prenda', '', { properties: { owner_ids: [id.Otro, 999] } });
  id.ring = await item('Anillo', 'Joya', 'Épico', {});
  await page.goto(new URL('/personajes', host.url).href);
});

describe('the gallery', () => {
  it("stores two uploads as files, one as the portrait, and keeps a deleted entry's file", async () => {
    const { page } = browser;
    await openTab(page, 'Lia', 'Galería Visual');
    const card = sheet(page);
    await card.getByText('No hay variaciones visuales aún.').waitFor();
    for (const colour of ['#c81e1e', '#1e1ec8']) {
      await card
        .getByTestId('gallery-file')
        .setInputFiles({ name: 'diseño.png', mimeType: 'image/png', buffer: await pngOf(colour) });
      await page.getByText('Imagen añadida a la galería.').first().waitFor();
    }
    await expect.poll(() => card.getByTestId('gallery-card').count()).toBe(2);
    const folder = path.join(host.documentsDir, 'Quillmere', 'novels', String(id.novel), 'characters');
    expect(readdirSync(folder)).toHaveLength(2);

    await card.getByTestId('gallery-card').first().getByLabel('Título del diseño').fill('Armadura');
    await card.getByTestId('gallery-card').first().getByRole('button', { name: 'Usar como perfil' }).click();
    await card.getByText('Imagen de Perfil Actual').waitFor();
    await snapshot(page, 'character-gallery');
    await card.getByRole('button', { name: 'Guardar' }).click();
    await page.getByText('Personaje guardado con éxito').waitFor();
    const gallery = JSON.parse(await metadataAt('characters', id.Lia!, '.gallery')) as Array<{
      url: string;
      title: string;
    }>;
    expect(gallery.map((entry) => entry.title)).toEqual(['Armadura', 'Nueva Variación']);
    expect(await query(`SELECT image FROM characters WHERE id = ${id.Lia}`)).toBe(gallery[0]!.url);
    expect(path.dirname(gallery[0]!.url)).toBe(folder);

    await card.getByTestId('gallery-card').nth(1).getByRole('button', { name: 'Eliminar diseño' }).click();
    await card.getByRole('button', { name: 'Guardar' }).click();
    await eventually(async () =>
      (await metadataAt('characters', id.Lia!, '.gallery | length')) === '1' ? true : undefined,
    );
    expect(existsSync(gallery[1]!.url)).toBe(true);
  });
});

describe('the inventory', () => {
  it('assigns and removes items at once, keeping fields stored since the sheet opened', async () => {
    const { page } = browser;
    const card = sheet(page);
    await card.getByRole('button', { name: 'Inventario' }).click();
    await card.getByText('Cámara de Tesoros Vacía').waitFor();
    await card.getByPlaceholder('Buscar equipo global...').fill('espa');
    await expect.poll(() => card.getByTestId('archive-item').allTextContents()).toEqual(['Espada RotaArma']);

    // Changed behind the sheet's back: the click must not write the old copy over it.
    await query(`UPDATE items SET metadata = json_set(metadata, '$.lore', 'forjada') WHERE id = ${id.sword}`);
    await card.getByTestId('archive-item').filter({ hasText: 'Espada Rota' }).click();
    await card.getByTestId('inventory-item').filter({ hasText: 'Espada Rota' }).waitFor();
    expect(await metadataAt('items', id.sword!, '[.properties.owner_id, .lore]')).toBe(`[${id.Lia},"forjada"]`);

    await card.getByPlaceholder('Buscar equipo global...').fill('');
    await card.getByTestId('archive-item').filter({ hasText: 'Capa Gris' }).click();
    await card.getByTestId('inventory-item').filter({ hasText: 'Capa Gris' }).waitFor();
    expect(await metadataAt('items', id.cloak!, '.properties.owner_ids')).toBe(`[${id.Otro},999,${id.Lia}]`);
    await card
      .getByTestId('inventory-item')
      .filter({ hasText: 'Capa Gris' })
      .getByRole('button', { name: 'Quitar Capa Gris' })
      .click();
    await card.getByTestId('archive-item').filter({ hasText: 'Capa Gris' }).waitFor();
    expect(await metadataAt('items', id.cloak!, '.properties.owner_ids')).toBe(`[${id.Otro},999]`);
  });

  it('puts an owned item in a slot, stored with the save, and shows stored ownership when opened again', async () => {
    const { page } = browser;
    const card = sheet(page);
    await card.getByRole('button', { name: 'Slot Primario', exact: true }).click();
    const dialog = page.getByRole('dialog', { name: 'Asignar Equipo' });
    await dialog.getByRole('button', { name: /Espada Rota/ }).click();
    await card.getByRole('button', { name: 'Slot Primario', exact: true }).getByText('Espada Rota').waitFor();
    await snapshot(page, 'character-inventory');
    await card.getByRole('button', { name: 'Guardar' }).click();
    await eventually(async () =>
      (await metadataAt('characters', id.Lia!, '.loadout[0].itemId')) === String(id.sword) ? true : undefined,
    );
    await card.getByRole('button', { name: 'VOLVER' }).click();

    // The unique sword moved to Lia: the other character keeps only the cloak.
    await openTab(page, 'Otro', 'Inventario');
    await card.getByTestId('inventory-item').filter({ hasText: 'Capa Gris' }).waitFor();
    expect(await card.getByTestId('inventory-item').count()).toBe(1);
    await card.getByRole('button', { name: 'VOLVER' }).click();
    await openTab(page, 'Lia', 'Inventario');
    await card.getByTestId('inventory-item').filter({ hasText: 'Espada Rota' }).waitFor();
    expect(await card.getByTestId('inventory-item').count()).toBe(1);
    await page.setViewportSize({ width: 800, height: 600 });
    await snapshot(page, 'character-inventory-800x600');
    await page.setViewportSize(WIDE);
  });
});
