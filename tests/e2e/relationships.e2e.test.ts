// The relationship graph of the character sheet, opened from /personajes against the loopback
// test host: bulk links stored with the sheet, a link drawn between two other characters stored
// at once and kept when one of them is opened and saved next, and a write that cannot happen.
import type { Page } from 'playwright-core';
import { beforeAll, describe, expect, it } from 'vitest';
import type { BrowserSession } from './support/browser';
import { executeInPage } from './support/invoke';
import { useHostAndBrowser, WIDE } from './support/session';
import { eventually, sqliteCli, type TestHost } from './support/testhost';
import { settle } from './support/settle';
import { snapshot } from './support/snapshot';

let host: TestHost;
let browser: BrowserSession;
const id: Record<string, number> = {};

const query = (sql: string) => sqliteCli(host, 'quillmere.db', sql);
const sheet = (page: Page) => page.getByRole('dialog', { name: 'Ficha de personaje' });
const graphNode = (page: Page, name: string) => page.locator('.react-flow__node').filter({ hasText: name });
const relationships = async (name: string) =>
  JSON.parse(
    (await query(`SELECT json_extract(metadata, '$.relationships') FROM characters WHERE id = ${id[name]}`)) || '[]',
  ) as Array<{
    targetId: string;
    type: string;
  }>;

async function openRelations(page: Page, name: string) {
  await page.getByTestId('character-card').filter({ hasText: name }).click();
  await sheet(page).getByRole('button', { name: 'Relaciones' }).click();
  await page.getByTestId('relationship-graph').waitFor();
}

async function drag(page: Page, from: string, to: string) {
  const start = await graphNode(page, from).locator('.react-flow__handle-bottom').boundingBox();
  const end = await graphNode(page, to).locator('.react-flow__handle-top').boundingBox();
  if (!start || !end) throw new Error('handles not shown');
  await page.mouse.move(start.x + start.width / 2, start.y + start.height / 2);
  await page.mouse.down();
  await page.mouse.move(end.x + end.width / 2, end.y + end.height / 2, { steps: 12 });
  await page.mouse.up();
}

/**
 * Each drawn edge whose ends do not sit where its handles are drawn (the source's bottom handle,
 * the target's top one), to the pixel: the canvas is told the nodes' boxes rather than measuring them.
 */
const misplacedEdgeEnds = (page: Page) =>
  page.evaluate(() => {
    const viewport = document.querySelector<HTMLElement>('.react-flow__viewport')!;
    const [, x, y, zoom] = viewport.style.transform.match(/translate\((.+)px, (.+)px\) scale\((.+)\)/)!.map(Number);
    const pane = viewport.parentElement!.getBoundingClientRect();
    const onScreen = (point: string) => {
      const [px, py] = point.split(',').map(Number);
      return [pane.left + x + px * zoom, pane.top + y + py * zoom];
    };
    const handle = (node: string, side: 'top' | 'bottom') => {
      const box = document
        .querySelector(`.react-flow__node[data-id="${node}"] .react-flow__handle-${side}`)
        ?.getBoundingClientRect();
      return box && [box.left + box.width / 2, side === 'top' ? box.top : box.bottom];
    };
    let checked = 0;
    const misplaced: string[] = [];
    for (const edge of document.querySelectorAll<SVGGElement>('.react-flow__edge')) {
      const id = edge.dataset.id!;
      const ends = edge
        .querySelector('path')!
        .getAttribute('d')!
        .match(/-?[\d.]+,-?[\d.]+/g)!;
      const [source, target] = edge.getAttribute('aria-label')!.match(/character-\d+/g)!;
      const expected = [handle(source, 'bottom'), handle(target, 'top')];
      // A node out of view is not drawn, its edges may be.
      if (!expected[0] || !expected[1]) continue;
      checked++;
      const drawn = [onScreen(ends[0]), onScreen(ends[ends.length - 1])];
      if (drawn.some((point, i) => point.some((value, k) => Math.abs(value - expected[i]![k]!) > 1)))
        misplaced.push(id);
    }
    return { checked, misplaced };
  });

useHostAndBrowser('relationships', (started) => ({ host, browser } = started), { viewport: WIDE });

beforeAll(async () => {
  const { page } = browser;
  await page.goto(host.url);
  await page.getByTestId('author-card').getByText('Escritor Anónimo').waitFor();
  [, id.novel] = await executeInPage(page, "INSERT INTO novels (title) VALUES ('Marea')");
  for (const name of ['Xaro', 'Tercia', 'Cuarta', 'Yago', 'Zoe', 'Roto']) {
    [, id[name]] = await executeInPage(
      page,
      "INSERT INTO characters (novel_id, name, metadata) VALUES ($1, $2, '{}')",
      [id.novel, name],
    );
  }
  const link = (owner: string, target: string, type: string) =>
    executeInPage(page, 'UPDATE characters SET metadata = $1 WHERE id = $2', [
      JSON.stringify({ relationships: [{ targetId: `character-${id[target]}`, type, description: '' }] }),
      id[owner],
    ]);
  await link('Yago', 'Xaro', 'Amistad');
  await link('Zoe', 'Xaro', 'Familia');
  await executeInPage(page, "UPDATE characters SET metadata = '{roto' WHERE id = $1", [id.Roto]);
  await page.goto(new URL('/personajes', host.url).href);
});

describe('the relationship graph', () => {
  it('bulk-links two characters as "Enemistad", stored with the sheet', async () => {
    const { page } = browser;
    await openRelations(page, 'Xaro');
    await graphNode(page, 'Zoe').waitFor();
    expect(await page.getByTestId('node-count').textContent()).toBe('3');
    await page.getByRole('button', { name: 'Agregar Relación' }).click();
    const dialog = page.getByRole('dialog', { name: 'Establecer Vínculos' });
    for (const name of ['Tercia', 'Cuarta']) {
      await dialog.getByPlaceholder('Buscar personaje por nombre...').fill(name.slice(0, 3).toLowerCase());
      await dialog.getByRole('button', { name: new RegExp(name) }).click();
    }
    await dialog.getByRole('combobox').selectOption('Enemistad');
    await dialog.getByRole('button', { name: 'Confirmar (2)' }).click();
    await graphNode(page, 'Cuarta').waitFor();
    await expect.poll(() => page.getByTestId('edge-count').textContent()).toBe('4');
    expect(await relationships('Xaro')).toEqual([]);
    const ends = await misplacedEdgeEnds(page);
    expect([ends.checked > 0, ends.misplaced]).toEqual([true, []]);
    await snapshot(page, 'relationship-graph');
    await sheet(page).getByRole('button', { name: 'Guardar' }).click();
    await eventually(async () => ((await relationships('Xaro')).length === 2 ? true : undefined));
    expect((await relationships('Xaro')).map((entry) => [entry.targetId, entry.type])).toEqual([
      [`character-${id.Tercia}`, 'Enemistad'],
      [`character-${id.Cuarta}`, 'Enemistad'],
    ]);
  });

  it('stores a link between two other characters at once, and keeps it when one of them is saved next', async () => {
    const { page } = browser;
    await page.getByRole('button', { name: 'Ajustar Vista' }).click();
    await settle(page);
    await drag(page, 'Yago', 'Zoe');
    const dialog = page.getByRole('dialog', { name: 'Nueva Relación' });
    await dialog.getByRole('combobox').selectOption('Romance');
    await dialog.getByRole('button', { name: 'Guardar' }).click();
    await eventually(async () =>
      (await relationships('Yago')).some(
        (entry) => entry.targetId === `character-${id.Zoe}` && entry.type === 'Romance',
      )
        ? true
        : undefined,
    );
    await page.locator(`[data-id="e-manual-character-${id.Yago}-character-${id.Zoe}-Romance"]`).waitFor();
    await sheet(page).getByRole('button', { name: 'VOLVER' }).click();

    await openRelations(page, 'Yago');
    await page.locator(`[data-id="e-manual-character-${id.Yago}-character-${id.Zoe}-Romance"]`).waitFor();
    await sheet(page).getByRole('button', { name: 'Guardar' }).click();
    await page.getByText('Personaje guardado con éxito').waitFor();
    expect((await relationships('Yago')).map((entry) => entry.type)).toEqual(['Amistad', 'Romance']);
  });

  it('far out, stills the Romance dashes and leaves the bins out of the chips; near again, both come back', async () => {
    const { page } = browser;
    const romance = page.locator(`[data-id="e-manual-character-${id.Yago}-character-${id.Zoe}-Romance"] path`).first();
    const dashes = () => romance.evaluate((path) => getComputedStyle(path).animationName);
    const bins = page.getByRole('button', { name: /^Eliminar relación/ });
    const chips = await page.getByTestId('relationship-label').count();
    expect([await dashes(), await bins.count()]).toEqual(['dashdraw', chips]);
    // Each step zooms out by a sixth: eight from the fitted zoom (at most 1) go under a quarter.
    for (let step = 0; step < 8; step++) await page.getByRole('button', { name: 'Alejar' }).click();
    await expect.poll(dashes).toBe('none');
    expect([await bins.count(), await page.getByTestId('relationship-label').count()]).toEqual([0, chips]);
    await page.getByRole('button', { name: 'Ajustar Vista' }).click();
    await expect.poll(() => Promise.all([dashes(), bins.count()])).toEqual(['dashdraw', chips]);
  });

  it('edits and deletes one entry of the current character through the sheet', async () => {
    const { page } = browser;
    const label = page.getByTestId('relationship-label').filter({ hasText: 'Romance' });
    await label.getByRole('button', { name: 'Romance', exact: true }).click();
    const dialog = page.getByRole('dialog', { name: 'Nueva Relación' });
    await dialog.getByRole('combobox').selectOption('Enemistad');
    await dialog.getByRole('button', { name: 'Guardar' }).click();
    await page.locator(`[data-id="e-manual-character-${id.Yago}-character-${id.Zoe}-Enemistad"]`).waitFor();
    await page.getByRole('button', { name: 'Eliminar relación Amistad' }).click();
    await page.getByRole('dialog', { name: '¿Eliminar Relación?' }).getByText('el vínculo de "Amistad".').waitFor();
    await page.getByRole('button', { name: 'Si, Borrar' }).click();
    await sheet(page).getByRole('button', { name: 'Guardar' }).click();
    await eventually(async () => {
      const types = (await relationships('Yago')).map((entry) => entry.type);
      return types.length === 1 && types[0] === 'Enemistad' ? true : undefined;
    });
    await sheet(page).getByRole('button', { name: 'VOLVER' }).click();
  });

  it('says so when another owner cannot be written, and keeps the dialog open', async () => {
    const { page } = browser;
    await executeInPage(page, 'UPDATE characters SET metadata = $1 WHERE id = $2', [
      JSON.stringify({ relationships: [{ targetId: `character-${id.Xaro}`, type: 'Amistad', description: '' }] }),
      id.Tercia,
    ]);
    await openRelations(page, 'Xaro');
    await graphNode(page, 'Tercia').waitFor();
    await executeInPage(page, "UPDATE characters SET metadata = '{roto' WHERE id = $1", [id.Tercia]);
    await page.getByRole('button', { name: 'Eliminar relación Amistad' }).first().click();
    await page.getByRole('button', { name: 'Si, Borrar' }).click();
    await page.getByText('No se pudo guardar la relación').waitFor();
    expect(await page.getByRole('dialog', { name: '¿Eliminar Relación?' }).isVisible()).toBe(true);
    await page.getByRole('dialog', { name: '¿Eliminar Relación?' }).getByRole('button', { name: 'Cancelar' }).click();
    await page.setViewportSize({ width: 800, height: 600 });
    await snapshot(page, 'relationship-graph-800x600');
    await page.setViewportSize(WIDE);
  });
});
