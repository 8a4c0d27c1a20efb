// The plot board in a real browser against the loopback test host: cards dragged and kept, labelled
// relations stored once (also when drawn again after a reload), a failing relation save that keeps
// the stored set, notes typed fast, tokens, deletions, the character path, full screen, the
// assistant diagnosis through the fake provider, the re-layout, and the board outside the host.
// Rows are read back with sqlite3.
import type { Locator, Page } from 'playwright-core';
import { beforeAll, describe, expect, it } from 'vitest';
import type { BrowserSession } from './support/browser';
import { installFakeProvider, type FakeProvider } from './support/fakeProvider';
import { executeInPage } from './support/invoke';
import { useHostAndBrowser, WIDE } from './support/session';
import { snapshot } from './support/snapshot';
import { sqliteCli, type TestHost } from './support/testhost';

let host: TestHost;
let browser: BrowserSession;
let provider: FakeProvider;
let novelId = 0;
const chapterIds: number[] = [];
const castIds: number[] = [];

const query = (sql: string) => sqliteCli(host, 'quillmere.db', sql);
const edgeRows = () =>
  query(
    `SELECT group_concat(label || '|' || type || '|' || json_extract(metadata, '$.color'), ' ; ') FROM plot_edges WHERE novel_id = ${novelId}`,
  );
const edgeCount = async () => Number(await query(`SELECT COUNT(*) FROM plot_edges WHERE novel_id = ${novelId}`));
const storedNodes = async () =>
  JSON.parse(
    (await query(`SELECT json_extract(plotting_data, '$.nodes') FROM novels WHERE id = ${novelId}`)) || '[]',
  ) as Array<{
    id: string;
    type: string;
    data: Record<string, unknown>;
  }>;

const board = (page: Page) => page.getByTestId('plot-board');
const card = (page: Page, title: string) => page.getByTestId('plot-card').filter({ hasText: title });
const node = (page: Page, id: string | number) => page.locator(`.react-flow__node[data-id="${id}"]`);
const handle = (page: Page, id: string | number, side: string) =>
  node(page, id).locator(`.react-flow__handle[data-handleid="${side}"]`);

/** Switches the chapter tab to the board and scrolls the whole board into the window. */
async function showBoard(page: Page) {
  await page.getByRole('button', { name: 'Tablero de Trama' }).click();
  await board(page).waitFor();
  await page.getByTestId('plot-card').first().waitFor();
  await board(page).evaluate((element) => element.scrollIntoView({ block: 'end' }));
}

async function openBoard(page: Page, url = new URL(`/novelas/editor?id=${novelId}`, host.url).href) {
  await page.goto(url);
  await showBoard(page);
}

async function reloadBoard(page: Page) {
  await page.reload();
  await showBoard(page);
}

/** The canvas position of a node, read from its transform. */
async function canvasPosition(page: Page, id: string | number) {
  const transform = await node(page, id).evaluate((element) => (element as HTMLElement).style.transform);
  const [x, y] = /translate\(([-\d.]+)px, ([-\d.]+)px\)/.exec(transform)!.slice(1).map(Number);
  return { x, y };
}

async function center(locator: Locator) {
  const box = (await locator.boundingBox())!;
  return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
}

async function dragBy(page: Page, locator: Locator, dx: number, dy: number) {
  const box = (await locator.boundingBox())!;
  const start = { x: box.x + box.width / 2, y: box.y + 40 };
  await page.mouse.move(start.x, start.y);
  await page.mouse.down();
  await page.mouse.move(start.x + dx / 2, start.y + dy / 2, { steps: 5 });
  await page.mouse.move(start.x + dx, start.y + dy, { steps: 5 });
  await page.mouse.up();
}

async function connect(page: Page, from: Locator, to: Locator, label: string, color = '#ec4899') {
  const a = await center(from);
  const b = await center(to);
  // The press must land on the handle itself, not on a card or relation drawn over it.
  const pressed = await page.evaluate(({ x, y }) => document.elementFromPoint(x, y)?.className ?? '', a);
  expect(String(pressed)).toContain('react-flow__handle');
  await page.mouse.move(a.x, a.y);
  await page.mouse.down();
  await page.mouse.move((a.x + b.x) / 2, (a.y + b.y) / 2, { steps: 5 });
  await page.mouse.move(b.x, b.y, { steps: 5 });
  await page.mouse.up();
  const field = page.getByRole('textbox', { name: 'Plan Narrative Connection' });
  await field.waitFor();
  await page.getByRole('button', { name: color }).click();
  await field.fill(label);
  await field.press('Enter');
  await field.waitFor({ state: 'detached' });
}

useHostAndBrowser('plot', (started) => ({ host, browser } = started), { viewport: WIDE });

beforeAll(async () => {
  const { page } = browser;
  provider = await installFakeProvider(browser.context);
  await page.goto(host.url);
  await page.getByTestId('author-card').getByText('Escritor Anónimo').waitFor(); // the database is laid out
  [, novelId] = await executeInPage(page, "INSERT INTO novels (title) VALUES ('El faro de Ilvana')");
  for (const name of ['Ilvana', 'Tomás']) {
    const [, id] = await executeInPage(page, 'INSERT INTO characters (novel_id, name) VALUES ($1, $2)', [
      novelId,
      name,
    ]);
    castIds.push(id);
  }
  const chapters: Array<[string, number[], string, number]> = [
    ['La llegada', [castIds[0]!], '{"mood":"sombrío"}', 10],
    ['La tormenta', [castIds[0]!, castIds[1]!], '{}', 4],
    ['El naufragio', [castIds[1]!], '{}', 1],
    ['El regreso', [], '{}', 2],
  ];
  for (const [i, [title, cast, metadata, tension]] of chapters.entries()) {
    const [, id] = await executeInPage(
      page,
      "INSERT INTO chapters (novel_id, title, summary, characters, order_index, metadata, tension_level, word_count, location, arc_name) VALUES ($1, $2, 'Sinopsis de ' || $2, $3, $4, $5, $6, 1200, 'El faro', 'Arco del mar')",
      [novelId, title, JSON.stringify(cast), i + 1, metadata, tension],
    );
    chapterIds.push(id);
  }
  await executeInPage(
    page,
    `UPDATE settings SET ai_enabled = 1, ai_provider = 'openai', ai_metadata = '{"openai":"sk-prueba"}' WHERE id = 1`,
  );
});

describe('the plot board', () => {
  it('lays unplaced cards in the grid and keeps a dragged card where it was dropped', async () => {
    const { page } = browser;
    await openBoard(page);
    expect(await page.getByTestId('plot-card').count()).toBe(4);
    expect(await canvasPosition(page, chapterIds[3]!)).toEqual({ x: 0, y: 350 });
    expect(await page.getByTestId('plot-chapter-count').textContent()).toBe('4 Capítulos');
    const lit = card(page, 'La llegada').locator('[data-testid="tension-dot"][data-lit="true"]');
    expect(await lit.count()).toBe(5);

    await dragBy(page, card(page, 'La llegada'), 120, 260);
    const first = chapterIds[0]!;
    await expect
      .poll(() => query(`SELECT json_extract(metadata, '$.position.x') IS NOT NULL FROM chapters WHERE id = ${first}`))
      .toBe('1');
    const stored = await query(
      `SELECT json_extract(metadata, '$.position.x') || ',' || json_extract(metadata, '$.position.y') || ',' || json_extract(metadata, '$.mood') FROM chapters WHERE id = ${first}`,
    );
    const [x, y, mood] = stored.split(',');
    expect(mood).toBe('sombrío');
    expect(Number(y)).toBeGreaterThan(100);

    await reloadBoard(page);
    const shown = await canvasPosition(page, first);
    expect(shown.x).toBeCloseTo(Number(x), 2);
    expect(shown.y).toBeCloseTo(Number(y), 2);
  });

  it('stores a labelled, coloured relation once, also when it is drawn again after a reload', async () => {
    const { page } = browser;
    const [a, b] = chapterIds as [number, number];
    await connect(page, handle(page, a, 'right'), handle(page, b, 'left'), 'Causa del conflicto', '#3b82f6');
    await expect.poll(edgeRows).toBe('Causa del conflicto|custom|#3b82f6');
    await page.getByTestId('plot-relation').filter({ hasText: 'Causa del conflicto' }).waitFor();
    expect(await page.getByTestId('plot-relation-count').textContent()).toBe('1 Conexión');

    await connect(page, handle(page, a, 'right'), handle(page, b, 'left'), 'Otra vez');
    await reloadBoard(page);
    await page.getByTestId('plot-relation').filter({ hasText: 'Causa del conflicto' }).waitFor();
    await connect(page, handle(page, a, 'right'), handle(page, b, 'left'), 'Tras recargar');
    await page.waitForTimeout(500);
    expect(await edgeRows()).toBe('Causa del conflicto|custom|#3b82f6');
    expect(await page.getByTestId('plot-relation-count').textContent()).toBe('1 Conexión');
    expect(browser.errors.filter((text) => text.includes('plot'))).toEqual([]);
  });

  it('keeps the stored relations when a save fails, and says so', async () => {
    const { page } = browser;
    await query(
      "CREATE TRIGGER refuse_label BEFORE INSERT ON plot_edges WHEN NEW.label = 'Prohibida' BEGIN SELECT RAISE(ABORT, 'etiqueta prohibida'); END",
    );
    try {
      await connect(page, handle(page, chapterIds[1]!, 'right'), handle(page, chapterIds[3]!, 'left'), 'Prohibida');
      await page.getByText('No se pudieron guardar las conexiones').waitFor();
      expect(await edgeRows()).toBe('Causa del conflicto|custom|#3b82f6');
      // The canvas keeps what the author drew.
      await page.getByTestId('plot-relation').filter({ hasText: 'Prohibida' }).waitFor();
    } finally {
      await query('DROP TRIGGER refuse_label');
    }
    // Its label lies under a card here: the delete button is pressed directly.
    const refused = page.getByTestId('plot-relation').filter({ hasText: 'Prohibida' });
    await refused.getByRole('button', { name: 'Eliminar conexión' }).dispatchEvent('click');
    await refused.waitFor({ state: 'detached' });
    await expect.poll(edgeCount).toBe(1);
  });

  it('stores the last text typed fast in a note, and tokens of the cast', async () => {
    const { page } = browser;
    await page.getByRole('button', { name: 'Nota', exact: true }).click();
    const note = page.getByTestId('plot-note');
    await note.waitFor();
    const text = 'Giro final: el faro nunca se apagó';
    await note.getByLabel('Texto de la nota').pressSequentially(text, { delay: 0 });
    await expect.poll(async () => (await storedNodes())[0]?.data['content']).toBe(text);

    await page.getByRole('button', { name: 'Personaje', exact: true }).click();
    const search = page.getByRole('textbox', { name: 'Buscar personaje...' });
    expect(await search.evaluate((element) => element === document.activeElement)).toBe(true);
    await search.fill('ilv');
    await page.getByRole('menuitem', { name: 'Ilvana' }).click();
    await page.getByTestId('plot-token').waitFor();
    await expect.poll(async () => (await storedNodes()).map((n) => n.type)).toEqual(['noteNode', 'characterNode']);
    expect((await storedNodes())[1]?.data).toMatchObject({ characterId: castIds[0], name: 'Ilvana' });

    await reloadBoard(page);
    expect(await page.getByTestId('plot-note').getByLabel('Texto de la nota').inputValue()).toBe(text);
  });

  it('keeps the relations of a deleted note, and the counter with them', async () => {
    const { page } = browser;
    const noteId = (await storedNodes())[0]!.id;
    await dragBy(page, page.getByTestId('plot-note'), -150, 300);
    await connect(page, handle(page, noteId, 'bottom'), handle(page, chapterIds[3]!, 'left'), '');
    await expect.poll(edgeCount).toBe(2);
    expect(await page.getByTestId('plot-relation-count').textContent()).toBe('2 Conexiones');

    await page.getByTestId('plot-note').hover();
    await page.getByRole('button', { name: 'Eliminar nota' }).click();
    await expect.poll(async () => (await storedNodes()).map((n) => n.type)).toEqual(['characterNode']);
    expect(await edgeCount()).toBe(2);
    expect(await page.getByTestId('plot-relation-count').textContent()).toBe('2 Conexiones');
  });

  it('follows a character path, also across a drag, and closes its menu on an outside press', async () => {
    const { page } = browser;
    await page.getByRole('button', { name: 'Caminos de Personaje' }).click();
    expect(
      await page.getByRole('textbox', { name: 'Buscar personaje...' }).evaluate((e) => e === document.activeElement),
    ).toBe(true);
    await page.getByRole('menuitem', { name: 'Ilvana' }).click();
    const dimmed = () =>
      page
        .locator('[data-testid="plot-card"][data-dimmed="true"]')
        .evaluateAll((cards) => cards.map((c) => c.textContent));
    await expect.poll(async () => (await dimmed()).length).toBe(2);
    expect((await dimmed()).join()).toMatch(/El naufragio.*El regreso/);
    await page.locator('[data-testid="plot-relation"][data-highlighted="true"]').waitFor();

    await dragBy(page, card(page, 'La tormenta'), 40, -30);
    await page.waitForTimeout(600); // the drop is stored and the chapters reloaded
    expect((await dimmed()).length).toBe(2);
    await snapshot(page, 'plot-board-path');

    await page.getByRole('button', { name: 'Ilvana' }).click();
    await page.getByRole('menu').waitFor();
    await page.mouse.click(400, 800); // the canvas
    await page.getByRole('menu').waitFor({ state: 'detached' });
  });

  it('filters the cards to one chapter and back', async () => {
    const { page } = browser;
    await page.getByRole('button', { name: 'Todos los Capítulos' }).click();
    await page.getByRole('textbox', { name: 'Buscar capítulo...' }).fill('NAUFRAG');
    await page.getByRole('menuitem', { name: 'El naufragio' }).click();
    await expect.poll(() => page.getByTestId('plot-card').count()).toBe(1);
    await page.getByRole('button', { name: 'El naufragio' }).click();
    await page.getByRole('menuitem', { name: 'Todos los Capítulos' }).click();
    await expect.poll(() => page.getByTestId('plot-card').count()).toBe(4);
  });

  it('enters full screen and returns to its frame however full screen is left', async () => {
    const { page } = browser;
    await page.getByRole('button', { name: 'Pantalla completa' }).click();
    await expect.poll(() => board(page).getAttribute('data-fullscreen')).toBe('true');
    expect(await page.getByRole('button', { name: 'Salir de pantalla completa' }).getAttribute('title')).toBe(
      'Salir de pantalla completa',
    );
    await snapshot(page, 'plot-board-fullscreen');
    // As the Escape key does in a window: the document leaves full screen without the board's button.
    // (Headless Chromium has no browser frame that would take the key.)
    await page.evaluate(() => document.exitFullscreen());
    await expect.poll(() => board(page).getAttribute('data-fullscreen')).toBe('false');
    expect(await page.getByRole('button', { name: 'Pantalla completa' }).getAttribute('title')).toBe(
      'Pantalla completa',
    );
  });

  it('sends the plot map to the assistant and shows the reply as text', async () => {
    const { page } = browser;
    const reply = '<b>1. 🕳️ Hueco</b> <img src=x onerror="window.__hit=1">';
    provider.reset();
    provider.answer('openai', { kind: 'text', text: reply }, { delayMs: 400 });
    await page.getByRole('button', { name: 'Diagnóstico IA' }).click();
    await page.getByRole('button', { name: 'Analizando...' }).waitFor();
    const dialog = page.getByRole('dialog');
    await dialog.getByText('Diagnóstico de Trama (IA)').waitFor();
    expect(await dialog.getByText(reply).count()).toBe(1);
    expect(await dialog.locator('img, b').count()).toBe(0);
    const prompt = JSON.stringify(provider.requests[0]?.body);
    expect(prompt).toContain('Analiza el siguiente mapa de trama');
    expect(prompt).toContain('\\"connections\\":[{\\"from\\":\\"');
    expect(prompt).toContain('Causa del conflicto');
    await dialog.getByRole('button', { name: 'Entendido' }).click();
    await page.getByRole('button', { name: 'Diagnóstico IA' }).waitFor();

    provider.answer('openai', { kind: 'failure', status: 500, message: 'caído' });
    await page.getByRole('button', { name: 'Diagnóstico IA' }).click();
    // The failure says why.
    await page.getByText('Error en el diagnóstico: OpenAI Error: caído').waitFor();
  });

  it('puts every card back in the grid with "Reorganizar capítulos"', async () => {
    const { page } = browser;
    await page.getByRole('button', { name: 'Reorganizar capítulos' }).click();
    await page.getByText('Distribución reiniciada').waitFor();
    const positions = await query(
      `SELECT group_concat(json_extract(metadata, '$.position.x') || ':' || json_extract(metadata, '$.position.y'), ' ') FROM (SELECT metadata FROM chapters WHERE novel_id = ${novelId} ORDER BY order_index)`,
    );
    expect(positions).toBe('0:0 400:0 800:0 0:350');
    expect(await query(`SELECT json_extract(metadata, '$.mood') FROM chapters WHERE id = ${chapterIds[0]}`)).toBe(
      'sombrío',
    );
    await snapshot(page, 'plot-board-wide');
  });

  it('opens the writing session from a card', async () => {
    const { page } = browser;
    await card(page, 'El regreso').getByRole('button', { name: 'Editar capítulo' }).click();
    await page.getByRole('button', { name: 'Finalizar Edición' }).waitFor();
    expect(await page.getByLabel('Título del capítulo').inputValue()).toBe('El regreso');
    await page.getByRole('button', { name: 'Finalizar Edición' }).click();
  });

  it('fits a small window', async () => {
    const { page } = browser;
    await page.setViewportSize({ width: 800, height: 600 });
    try {
      await openBoard(page);
      await snapshot(page, 'plot-board-800x600');
      // The board's tools and counters stay in the window, and the canvas takes the room below them.
      for (const control of [
        page.getByRole('button', { name: 'Nota', exact: true }),
        page.getByRole('button', { name: 'Personaje', exact: true }),
        page.getByRole('button', { name: 'Caminos de Personaje' }),
        page.getByTestId('plot-relation-count'),
      ]) {
        const box = (await control.boundingBox())!;
        const inside = box.x >= 0 && box.y >= 0 && box.x + box.width <= 800 && box.y + box.height <= 600;
        expect(inside, String(control)).toBe(true);
      }
      const pane = (await page.locator('.react-flow').boundingBox())!;
      expect(pane.width).toBeGreaterThan(400);
      expect(pane.height).toBeGreaterThan(300);
      expect(await page.getByTestId('plot-card').count()).toBeGreaterThan(0);
    } finally {
      await page.setViewportSize(WIDE);
    }
  });
});

describe('the plot board outside the host', () => {
  it('keeps relations and notes in local storage', async () => {
    const { page, context } = browser;
    // Without the bridge script the page runs as it would outside the host.
    await context.route('**/__qm/init.js', (route) =>
      route.fulfill({ status: 200, contentType: 'text/javascript', body: '' }),
    );
    try {
      await page.goto(host.url);
      await page.evaluate(() => {
        localStorage.setItem('novels', JSON.stringify([{ id: 1, title: 'Cuaderno local', status: 'active' }]));
        localStorage.setItem(
          'chapters_1',
          JSON.stringify([
            { id: 11, novel_id: 1, title: 'Primero', order_index: 1, characters: [], metadata: {} },
            { id: 12, novel_id: 1, title: 'Segundo', order_index: 2, characters: [], metadata: {} },
          ]),
        );
      });
      await openBoard(page, new URL('/novelas/editor?id=1', host.url).href);
      await connect(page, handle(page, 11, 'right'), handle(page, 12, 'right'), 'Local');
      await page.getByRole('button', { name: 'Nota', exact: true }).click();
      // The canvas shows a node once it is measured: typed into before that, the keys reach the
      // button just clicked, and a space adds a second note.
      const note = page.getByTestId('plot-note').getByLabel('Texto de la nota');
      await note.waitFor();
      await note.pressSequentially('Nota local', { delay: 0 });
      await reloadBoard(page);
      await page.getByTestId('plot-relation').filter({ hasText: 'Local' }).waitFor();
      expect(await page.getByTestId('plot-note').getByLabel('Texto de la nota').inputValue()).toBe('Nota local');
      const stored = await page.evaluate(() => ({
        edges: JSON.parse(localStorage.getItem('edges_1') ?? '[]') as Array<{ label: string }>,
        novel: (JSON.parse(localStorage.getItem('novels') ?? '[]') as Array<{ plotting_data?: unknown }>)[0],
      }));
      expect(stored.edges.map((edge) => edge.label)).toEqual(['Local']);
      expect(stored.novel?.plotting_data).toMatchObject({
        nodes: [{ type: 'noteNode', data: { content: 'Nota local' } }],
      });
    } finally {
      await context.unroute('**/__qm/init.js');
    }
  });
});
