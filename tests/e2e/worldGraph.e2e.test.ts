// The world connection graph against the loopback test host: the nodes of a seeded world, a link
// drawn with the mouse and stored, a save refused midway (all or nothing), novels without links,
// the kind filters, and a world too large to draw whole. Rows are read with sqlite3.
import type { Page } from 'playwright-core';
import { beforeAll, describe, expect, it } from 'vitest';
import type { BrowserSession } from './support/browser';
import { executeInPage, invokeOk } from './support/invoke';
import { useHostAndBrowser, WIDE } from './support/session';
import { sqliteCli, type TestHost } from './support/testhost';
import { settle } from './support/settle';
import { snapshot } from './support/snapshot';

let host: TestHost;
let browser: BrowserSession;
let home = 0;
let second = 0;
let ilse = 0;
let faro = 0;

const query = (sql: string) => sqliteCli(host, 'quillmere.db', sql);
const links = () =>
  query(
    "SELECT id || '|' || novel_id || '|' || source || '|' || target || '|' || label FROM world_relationships ORDER BY id",
  );
const node = (page: Page, name: string) => page.getByTestId('world-node').filter({ hasText: name });
const shownNodes = (page: Page) => page.locator('.react-flow__node:not([style*="visibility: hidden"])');

async function openGraph(page: Page) {
  await page.goto(new URL('/worldbuilding', host.url).href);
  await page.getByTestId('world-card').filter({ hasText: 'Sur' }).click();
  await page.getByTestId('world-module').filter({ hasText: 'Grafo de Conexiones' }).click();
  await node(page, 'Ilse').waitFor();
}

/** Drags from the source handle of one node to the target handle of another. */
async function join(page: Page, from: string, to: string) {
  const start = await node(page, from).locator('.react-flow__handle-right').boundingBox();
  const end = await node(page, to).locator('.react-flow__handle-left').boundingBox();
  await page.mouse.move(start!.x + start!.width / 2, start!.y + start!.height / 2);
  await page.mouse.down();
  await page.mouse.move(end!.x + end!.width / 2, end!.y + end!.height / 2, { steps: 12 });
  await page.mouse.up();
}

useHostAndBrowser('world-graph', (started) => ({ host, browser } = started), { viewport: WIDE });

beforeAll(async () => {
  const { page } = browser;
  await page.goto(host.url);
  await page.getByTestId('author-card').getByText('Escritor Anónimo').waitFor();
  // The home novel is the world's most recently updated one, so a new link belongs to it.
  [, home] = await executeInPage(
    page,
    "INSERT INTO novels (title, saga, updated_at) VALUES ('El faro de Ilvana', 'Sur', '2026-02-01 10:00:00')",
  );
  [, second] = await executeInPage(
    page,
    "INSERT INTO novels (title, saga, updated_at) VALUES ('La ciudad hundida', 'Sur', '2026-01-01 10:00:00')",
  );
  const [, other] = await executeInPage(page, "INSERT INTO novels (title, saga) VALUES ('Tierras del Norte', 'Norte')");
  [, ilse] = await executeInPage(page, "INSERT INTO characters (novel_id, name) VALUES ($1, 'Ilse')", [home]);
  await executeInPage(page, "INSERT INTO characters (novel_id, name) VALUES ($1, 'Orla')", [second]);
  [, faro] = await executeInPage(page, "INSERT INTO locations (novel_id, name) VALUES ($1, 'Faro de Ilvana')", [home]);
  await executeInPage(page, "INSERT INTO timeline_events (novel_id, title) VALUES ($1, 'La gran marea')", [home]);
  await executeInPage(page, "INSERT INTO factions (novel_id, name) VALUES ($1, 'Gremio')", [home]);
  await executeInPage(page, "INSERT INTO items (novel_id, name) VALUES ($1, 'Lente')", [second]);
  await executeInPage(page, "INSERT INTO magic_systems (novel_id, name) VALUES ($1, 'Canto')", [home]);
  await executeInPage(page, "INSERT INTO cultures (novel_id, name) VALUES ($1, 'Pescadores')", [home]);
  await executeInPage(
    page,
    "INSERT INTO locations (novel_id, name, secondary_novels) VALUES ($1, 'Paso del Norte', $2)",
    [other, `[${home}]`],
  );
});

describe('the world connection graph', () => {
  it('draws one node per entry owned by a linked novel, none for entries shared in', async () => {
    const { page } = browser;
    await openGraph(page);
    const names = await page.getByTestId('world-node').locator('span[title]').allTextContents();
    expect(names.sort()).toEqual(['Canto', 'Faro de Ilvana', 'Gremio', 'Ilse', 'La gran marea', 'Lente', 'Orla']);
  });

  it('stores a link drawn with the mouse and draws it again on the next opening', async () => {
    const { page } = browser;
    await openGraph(page);
    await page.getByRole('button', { name: 'Organizar Mapa' }).click();
    await settle(page);
    await join(page, 'Ilse', 'Faro de Ilvana');
    const prompt = page.getByRole('dialog', { name: 'Nueva Conexión' });
    // The field is named by its visible label, not only by the dialog's title.
    const concept = prompt.getByLabel('Concepto');
    expect(await prompt.getByText('Concepto', { exact: true }).isVisible()).toBe(true);
    expect(await concept.inputValue()).toBe('Relación');
    await snapshot(page, 'world-graph-new-link');
    await concept.fill('Guardiana de');
    await concept.press('Enter');
    await page.getByTestId('world-link').filter({ hasText: 'Guardiana de' }).waitFor();
    await page.getByRole('button', { name: 'Guardar Relaciones' }).click();
    await expect.poll(links).toMatch(new RegExp(`^manual-\\d+\\|${home}\\|char-${ilse}\\|loc-${faro}\\|Guardiana de$`));
    await page.getByRole('button', { name: 'Organizar Mapa' }).click();
    await snapshot(page, 'world-graph-organized');

    await openGraph(page);
    await page.getByTestId('world-link').filter({ hasText: 'Guardiana de' }).waitFor();
  });

  it('keeps the stored links as they were when the save fails midway', async () => {
    const { page } = browser;
    await openGraph(page);
    const before = await links();
    await join(page, 'Orla', 'Lente');
    await page.getByRole('dialog', { name: 'Nueva Conexión' }).getByRole('textbox').press('Enter');
    await page.getByTestId('world-link').filter({ hasText: 'Relación' }).waitFor();
    // The first insert goes through, the second is refused: the batch must leave nothing behind.
    await query(
      "CREATE TRIGGER second_link BEFORE INSERT ON world_relationships WHEN (SELECT count(*) FROM world_relationships) >= 1 BEGIN SELECT RAISE(ABORT, 'refused'); END;",
    );
    try {
      await page.getByRole('button', { name: 'Guardar Relaciones' }).click();
      await page.getByText('No se pudieron guardar las relaciones').waitFor();
      expect(await links()).toBe(before);
      expect(await page.getByTestId('world-link').count()).toBe(2);
    } finally {
      await query('DROP TRIGGER second_link');
    }
  });

  it.each([
    ['Lugares', 'end'],
    ['Personajes', 'start'],
  ])('draws neither a link nor its label once "%s" hides the node at its %s', async (filter) => {
    const { page } = browser;
    await openGraph(page);
    const link = page.getByTestId('world-link').filter({ hasText: 'Guardiana de' });
    await link.waitFor();
    await page.getByRole('button', { name: filter }).click();
    await expect.poll(() => link.count()).toBe(0);
    expect(await page.locator('.react-flow__edge').count()).toBe(0);
    await page.getByRole('button', { name: filter }).click();
    await link.waitFor();
  });

  it('draws no link for a novel without links, and "Eventos" off hides every event node', async () => {
    const { page } = browser;
    await openGraph(page);
    await page.getByTestId('world-link').filter({ hasText: 'Guardiana de' }).waitFor();
    await page.getByRole('button', { name: 'El faro de Ilvana' }).click();
    await expect.poll(() => page.getByTestId('world-link').count()).toBe(0);
    // Saving now stores the links of the one selected novel (none) and leaves the other novel's alone.
    const before = await links();
    await page.getByRole('button', { name: 'Guardar Relaciones' }).click();
    await expect.poll(() => page.getByRole('button', { name: 'Guardar Relaciones' }).isEnabled()).toBe(true);
    expect(await links()).toBe(before);
    expect(await page.getByText('No se pudieron guardar las relaciones').count()).toBe(0);
    await page.getByRole('button', { name: 'El faro de Ilvana' }).click();
    await page.getByTestId('world-link').filter({ hasText: 'Guardiana de' }).waitFor();

    await page.getByRole('button', { name: 'Eventos' }).click();
    await expect.poll(() => node(page, 'La gran marea').isVisible()).toBe(false);
    expect(await shownNodes(page).count()).toBe(6);
    await page.getByRole('button', { name: 'Eventos' }).click();
    await expect.poll(() => node(page, 'La gran marea').isVisible()).toBe(true);
  });
});

describe('the world connection graph of a large world', () => {
  it('draws only the nodes in view from the start, joins links to the drawn handles, stills their dashes far out', async () => {
    const { page } = browser;
    const total = 600;
    const [, vast] = await executeInPage(page, "INSERT INTO novels (title, saga) VALUES ('Crónica vasta', 'Oeste')");
    await invokeOk(page, 'plugin:sql|execute_batch', {
      db: 'sqlite:quillmere.db',
      statements: Array.from({ length: total }, (_, i) => ({
        query: 'INSERT INTO characters (novel_id, name) VALUES ($1, $2)',
        values: [vast, `Habitante ${i + 1}`],
      })),
    });
    const [first, second] = (
      await query(`SELECT id FROM characters WHERE novel_id = ${vast} ORDER BY id LIMIT 2 OFFSET ${total / 2 - 1}`)
    ).split('\n');
    await query(
      `INSERT INTO world_relationships (id, novel_id, source, target, label) VALUES ('manual-1', ${vast}, 'char-${first}', 'char-${second}', 'Vecinos')`,
    );

    await page.goto(new URL('/worldbuilding', host.url).href);
    await page.getByTestId('world-card').filter({ hasText: 'Oeste' }).click();
    const card = page.getByTestId('world-module').filter({ hasText: 'Grafo de Conexiones' });
    await card.waitFor();
    // The most nodes the canvas ever holds while it opens and fits the view.
    await page.evaluate(() => {
      const seen = { most: 0 };
      (window as unknown as { __mostNodes: typeof seen }).__mostNodes = seen;
      new MutationObserver(() => {
        seen.most = Math.max(seen.most, document.querySelectorAll('.react-flow__node').length);
      }).observe(document.body, { childList: true, subtree: true });
    });
    await card.click();
    await page.getByTestId('world-link').filter({ hasText: 'Vecinos' }).waitFor();
    await settle(page);
    const most = await page.evaluate(() => (window as unknown as { __mostNodes: { most: number } }).__mostNodes.most);
    expect(most).toBeGreaterThan(0);
    expect(most).toBeLessThan(total / 3);

    // The link (in the middle of the column, where the fitted view is) starts at the outer edge of its source node's right-hand handle, as drawn.
    const handle = await node(page, `Habitante ${total / 2}`)
      .locator('.react-flow__handle-right')
      .boundingBox();
    const start = await page.evaluate(() => {
      const viewport = document.querySelector<HTMLElement>('.react-flow__viewport')!;
      const [x, y, zoom] = viewport.style.transform.match(/-?[\d.]+/g)!.map(Number);
      const path = document.querySelector<SVGPathElement>('.react-flow__edge path')!;
      const [fx, fy] = path
        .getAttribute('d')!
        .match(/-?[\d.]+/g)!
        .map(Number);
      const pane = viewport.parentElement!.getBoundingClientRect();
      return { x: pane.x + x! + fx! * zoom!, y: pane.y + y! + fy! * zoom! };
    });
    expect(Math.abs(start.x - (handle!.x + handle!.width))).toBeLessThan(1.5);
    expect(Math.abs(start.y - (handle!.y + handle!.height / 2))).toBeLessThan(1.5);

    // Fitted this far out, the link's dashes stand still: moving, they repaint every link in view
    // at every frame, and a large world's hundreds of long links kept the page from answering.
    const dashes = await page
      .locator('.react-flow__edge path')
      .first()
      .evaluate((path) => getComputedStyle(path).animationName);
    expect(dashes).toBe('none');

    // The minimap is one drawing, not an element per node; dragging on it moves the view along.
    expect(await page.locator('.react-flow__minimap-node').count()).toBe(0);
    const viewY = () =>
      page.evaluate(() =>
        Number(document.querySelector<HTMLElement>('.react-flow__viewport')!.style.transform.match(/-?[\d.]+/g)![1]),
      );
    const before = await viewY();
    const map = (await page.getByRole('img', { name: 'Mini Map' }).boundingBox())!;
    await page.mouse.move(map.x + map.width / 2, map.y + map.height / 2);
    await page.mouse.down();
    await page.mouse.move(map.x + map.width / 2, map.y + map.height / 2 + 20, { steps: 4 });
    await page.mouse.up();
    expect(await viewY()).toBeLessThan(before - 100);
  });

  it('lays out a large world away from the page: it goes on drawing, then its nodes stand in two layers', async () => {
    const { page } = browser;
    const total = 3000;
    const [, linked] = await executeInPage(
      page,
      "INSERT INTO novels (title, saga) VALUES ('Crónica enlazada', 'Levante')",
    );
    await invokeOk(page, 'plugin:sql|execute_batch', {
      db: 'sqlite:quillmere.db',
      statements: Array.from({ length: total }, (_, i) => ({
        query: 'INSERT INTO characters (novel_id, name) VALUES ($1, $2)',
        values: [linked, `Vecino ${i + 1}`],
      })),
    });
    const ids = (await query(`SELECT id FROM characters WHERE novel_id = ${linked} ORDER BY id`)).split('\n');
    await invokeOk(page, 'plugin:sql|execute_batch', {
      db: 'sqlite:quillmere.db',
      statements: Array.from({ length: total / 2 }, (_, i) => ({
        query: 'INSERT INTO world_relationships (id, novel_id, source, target, label) VALUES (?, ?, ?, ?, ?)',
        values: [`layer-${i}`, linked, `char-${ids[2 * i]}`, `char-${ids[2 * i + 1]}`, `enlace ${i}`],
      })),
    });
    await page.goto(new URL('/worldbuilding', host.url).href);
    await page.getByTestId('world-card').filter({ hasText: 'Levante' }).click();
    await page.getByTestId('world-module').filter({ hasText: 'Grafo de Conexiones' }).click();
    await node(page, 'Vecino').first().waitFor();
    await settle(page);
    // A first opening stacks every node in one column.
    const columns = () =>
      page.evaluate(
        () =>
          new Set(
            [...document.querySelectorAll<HTMLElement>('.react-flow__node')].map(
              (n) => n.style.transform.split(',')[0],
            ),
          ).size,
      );
    expect(await columns()).toBe(1);
    // Frames drawn while the button waits for the layout.
    await page.evaluate(() => {
      const counter = { frames: 0, done: false };
      (window as unknown as { __busyFrames: typeof counter }).__busyFrames = counter;
      const tick = () => {
        if (document.querySelector('button[aria-label="Organizar Mapa"]:disabled')) counter.frames++;
        if (!counter.done) requestAnimationFrame(tick);
      };
      requestAnimationFrame(tick);
    });
    const organize = page.getByRole('button', { name: 'Organizar Mapa' });
    await organize.click();
    await expect.poll(() => organize.isDisabled()).toBe(true);
    await expect.poll(() => organize.isDisabled(), { timeout: 60_000 }).toBe(false);
    const frames = await page.evaluate(() => {
      const counter = (window as unknown as { __busyFrames: { frames: number; done: boolean } }).__busyFrames;
      counter.done = true;
      return counter.frames;
    });
    expect(frames).toBeGreaterThan(1);
    await settle(page);
    expect(await columns()).toBe(2);
  });
});
