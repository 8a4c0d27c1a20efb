// Every built route, dialog and menu at 800 × 600 (the size of a first start) and 1280 × 800,
// with the sidebar expanded and collapsed: the page never scrolls sideways, no heading breaks a
// word across lines, and every menu entry and toolbar button lies inside the window. Each state
// leaves a screenshot in test-artifacts/ (layout-<size>-<state>.png). Every dialog also shows its
// title and buttons inside the window, keeps the keyboard with a visible ring after Tab, lets no
// wheel scroll the page behind, closes on Escape, and answers Enter as its kind asks.
import type { Locator, Page } from 'playwright-core';
import { beforeAll, describe, expect, it } from 'vitest';
import type { BrowserSession } from './support/browser';
import { executeInPage } from './support/invoke';
import { useHostAndBrowser } from './support/session';
import { settle } from './support/settle';
import { layoutProblems } from './support/snapshot';
import type { TestHost } from './support/testhost';
import { APP_THEMES } from '../../ui/frame/theme/themes';

let host: TestHost;
let browser: BrowserSession;
let novelId = 0;

const LONG_TITLE = 'Las crónicas interminables del faro de Ilvana y la ciudad hundida';
const SAGA = 'Crónicas del Sur y de las islas del norte';
const LONG_NAME = 'La Ciudadela Sumergida del Sur';
// Linked to Ilvana in the relationship graph, one at each size.
const LINKED = [
  ['Brisa', 'Contrabandista'],
  ['Tadeo', 'Relojero'],
] as const;
const SIZES = [
  { width: 800, height: 600 },
  { width: 1280, height: 800 },
];

useHostAndBrowser('layout', (started) => ({ host, browser } = started));

beforeAll(async () => {
  const { page } = browser;
  await page.goto(host.url);
  await page.getByTestId('author-card').getByText('Escritor Anónimo').waitFor();
  [, novelId] = await executeInPage(
    page,
    'INSERT INTO novels (title, description, categories, saga) VALUES ($1, $2, $3, $4)',
    [LONG_TITLE, 'Una torre junto al mar', '["Fantasía","Ciencia Ficción","Misterio"]', SAGA],
  );
  const [, otherId] = await executeInPage(page, "INSERT INTO novels (title, saga) VALUES ('La ciudad hundida', $1)", [
    SAGA,
  ]);
  for (let i = 1; i <= 7; i++) {
    await executeInPage(
      page,
      "INSERT INTO chapters (novel_id, title, content, characters, order_index, word_count, status, metadata) VALUES ($1, $2, '<p>Texto</p>', '[]', $3, 1234, $4, '{}')",
      [novelId, `El niño que soñaba con mapas imposibles ${i}`, i, i === 7 ? 'archived' : 'draft'],
    );
  }
  await executeInPage(page, "INSERT INTO characters (novel_id, name, role) VALUES ($1, 'Ilvana', 'Cartógrafa')", [
    novelId,
  ]);
  await executeInPage(page, "INSERT INTO characters (novel_id, name, role) VALUES ($1, 'Maelis', 'Farera')", [novelId]);
  await executeInPage(page, "INSERT INTO characters (novel_id, name, role) VALUES ($1, 'Oren', 'Farero')", [otherId]);
  for (const [name, role] of LINKED) {
    await executeInPage(page, 'INSERT INTO characters (novel_id, name, role) VALUES ($1, $2, $3)', [
      novelId,
      name,
      role,
    ]);
  }
  await executeInPage(page, 'INSERT INTO characters (novel_id, name, role) VALUES ($1, $2, $3)', [
    otherId,
    LONG_NAME,
    'Guardiana',
  ]);
  await executeInPage(page, 'INSERT INTO locations (novel_id, name, type) VALUES ($1, $2, $3)', [
    novelId,
    LONG_NAME,
    'Ciudad',
  ]);
});

/** Waits for running animations to end, checks the layout and keeps a screenshot. */
async function check(page: Page, size: { width: number; height: number }, state: string) {
  await page.waitForFunction(() =>
    document.getAnimations().every((animation) => animation.playState !== 'running' || !animation.effect),
  );
  await page.waitForTimeout(350); // the animation library's own transitions
  const problems = await layoutProblems(page); // before the screenshot, which may move the page
  await browser.screenshot(`layout-${size.width}x${size.height}-${state}`);
  expect({ state, problems }).toEqual({ state, problems: [] });
}

async function visit(page: Page, route: string, ready: Locator) {
  await page.goto(new URL(route, host.url).href);
  await ready.waitFor();
}

/**
 * The open dialog after Tab: the focus stays inside it and the focused control shows a ring in the
 * theme's accent; a wheel turned over the dialog leaves the page behind where it was.
 */
async function keyboardAndWheel(page: Page) {
  const dialog = page.getByRole('dialog').last();
  await page.waitForFunction(() => document.activeElement?.closest('[role="dialog"]'));
  await page.keyboard.press('Tab');
  await settle(page); // a control's colour transition takes its outline along
  const focus = await page.evaluate(() => {
    const focused = document.activeElement as HTMLElement;
    const probe = document.body.appendChild(document.createElement('span'));
    probe.style.color = 'var(--brand)';
    const accent = getComputedStyle(probe).color;
    probe.remove();
    const style = getComputedStyle(focused);
    const ring = style.outlineStyle !== 'none' && parseFloat(style.outlineWidth) >= 2 && style.outlineColor === accent;
    return {
      inDialog: !!focused.closest('[role="dialog"]'),
      ring: ring || `${focused.outerHTML.slice(0, 120)}: ${style.outline} (accent ${accent})`,
    };
  });
  const box = await dialog.boundingBox();
  const scrolled = await page.evaluate(() => scrollY);
  if (box) await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
  await page.mouse.wheel(0, 800);
  await page.waitForTimeout(200);
  return { ...focus, pageScrolled: (await page.evaluate(() => scrollY)) !== scrolled };
}

const STEADY = { inDialog: true, ring: true, pageScrolled: false };

/** What Enter does in a dialog: runs its default action, runs the form's check, or (destructive) cancels. */
type EnterKind = 'submits' | 'checks' | 'cancels';

/** Enter in a dialog just opened, wherever it put the focus (its first field, else its default button). */
async function pressEnter(page: Page, kind: EnterKind) {
  const dialog = page.getByRole('dialog').last();
  await page.waitForFunction(() => document.activeElement?.closest('[role="dialog"]'));
  await page.keyboard.press('Enter');
  if (kind === 'checks') {
    await dialog.getByRole('alert').waitFor();
    await page.keyboard.press('Escape');
  }
  await expect.poll(() => page.getByRole('dialog').count()).toBe(0);
}

/** The plot board's chapter cards that one of the board's controls lies over, with that control. */
function coveredCards(page: Page): Promise<string[]> {
  return page.getByTestId('plot-board').evaluate((board) => {
    const controls = [
      ...board.querySelectorAll(
        '.react-flow__minimap, [data-testid="board-tools"], [data-testid^="plot-"][data-testid$="-count"]',
      ),
      ...board.querySelectorAll('[data-testid="board-top-bar"] button'),
    ];
    const covered: string[] = [];
    for (const card of board.querySelectorAll('[data-testid="plot-card"]')) {
      const a = card.getBoundingClientRect();
      for (const control of controls) {
        const b = control.getBoundingClientRect();
        if (a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom) {
          const name = control.getAttribute('aria-label') ?? control.getAttribute('data-testid') ?? control.className;
          covered.push(`${card.textContent?.slice(0, 12)} under ${name}`);
        }
      }
    }
    return covered;
  });
}

/**
 * The lines of the settings page that the save button hides in part: lines it lies over that reach
 * out beside it. (Lines that scroll under a bar as wide as the page are hidden whole, as under the header.)
 */
function linesCutBySaveButton(page: Page): Promise<string[]> {
  return page.evaluate(() => {
    const button = [...document.querySelectorAll('button')].find((b) => b.textContent?.includes('Guardar Ajustes'));
    const cover = (document.querySelector('[data-testid="settings-bar"]') ?? button)?.getBoundingClientRect();
    const shown = button?.getBoundingClientRect();
    if (!cover || !shown) return ['no save button'];
    const cut: string[] = [];
    for (const line of document.querySelectorAll('[role="tabpanel"] :is(p, h2, h3, h4, label, li, span)')) {
      if (!line.textContent?.trim() || line.closest('button')) continue;
      for (const r of line.getClientRects()) {
        const under = r.left < shown.right && shown.left < r.right && r.top < shown.bottom && shown.top < r.bottom;
        if (under && (r.left < cover.left - 0.5 || r.right > cover.right + 0.5)) {
          cut.push(line.textContent.trim().slice(0, 40));
          break;
        }
      }
    }
    return cut;
  });
}

/** Opens the workspace and scrolls it to its end; resolves with how far it scrolled. */
async function scrolledWorkspace(page: Page): Promise<number> {
  await visit(page, `/novelas/editor?id=${novelId}`, page.getByTestId('chapter-card').first());
  await page.getByTestId('chapter-card').last().waitFor();
  await page.evaluate(() => window.scrollTo(0, document.documentElement.scrollHeight));
  await settle(page);
  const scrolled = await page.evaluate(() => Math.round(window.scrollY));
  expect(scrolled).toBeGreaterThan(100);
  return scrolled;
}

/** Where a page just opened stands: its scroll, and whether its heading shows below the header. */
function openedAt(page: Page, heading: Locator) {
  return heading.evaluate((title) => ({
    scrollY: window.scrollY,
    headingBelowHeader:
      title.getBoundingClientRect().top >=
      (document.querySelector('[data-testid="app-header"]')?.getBoundingClientRect().bottom ?? Infinity),
  }));
}

/**
 * Where an open side panel of the editor lies: beside the text, with how many characters of the
 * editor's font a line holds (the lower-case alphabet's mean width), or over the text.
 */
const EDITOR_PANEL = 'aside:is([aria-label="Cuaderno"], [aria-label="Historial"], [aria-label="Elenco"])';

function panelPlace(page: Page): Promise<{ over: boolean; chars: number }> {
  return page.evaluate((selector) => {
    const text = document.querySelector('.ProseMirror') as HTMLElement;
    const panel = document.querySelector(selector) as HTMLElement;
    const a = text.getBoundingClientRect();
    const b = panel.getBoundingClientRect();
    const style = getComputedStyle(text);
    const context = document.createElement('canvas').getContext('2d')!;
    context.font = `${style.fontSize} ${style.fontFamily}`;
    const meanChar = context.measureText('abcdefghijklmnopqrstuvwxyz').width / 26;
    const inner = a.width - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
    return { over: a.left < b.right && b.left < a.right, chars: Math.floor(inner / meanChar) };
  }, EDITOR_PANEL);
}

/** Whether the caret's line shows whole: at the caret and at the line's far end the text lies on top. */
function caretShows(page: Page): Promise<boolean> {
  return page.evaluate(() => {
    const selection = getSelection();
    const text = document.querySelector('.ProseMirror');
    if (!selection?.rangeCount || !text) return false;
    const rect = [...selection.getRangeAt(0).getClientRects()].at(-1);
    if (!rect || rect.bottom > innerHeight || rect.top < 0) return false;
    const y = rect.top + rect.height / 2;
    const lineEnd = text.getBoundingClientRect().right - parseFloat(getComputedStyle(text).paddingRight) - 2;
    return [Math.max(rect.left - 2, 0), lineEnd].every(
      (x) => !!document.elementFromPoint(x, y)?.closest('.ProseMirror'),
    );
  });
}

const collapse = (page: Page) => page.getByRole('button', { name: 'Contraer barra lateral' }).click();

describe.each(SIZES)('at $width × $height', (size) => {
  beforeAll(() => browser.page.setViewportSize(size));

  it.each([
    ['dashboard', '/', /^Bienvenido, /],
    ['library', '/novelas', 'Mis Novelas'],
    ['characters', '/personajes', 'Elenco de Personajes'],
    ['world', '/worldbuilding', 'Enciclopedias de Mundos'],
    ['settings', '/settings', 'Ajustes'],
  ])('the %s page, sidebar expanded and collapsed', async (name, route, heading) => {
    const { page } = browser;
    await visit(page, route, page.getByRole('heading', { level: 1, name: heading }));
    await check(page, size, `${name}`);
    await collapse(page);
    await check(page, size, `${name}-collapsed`);
  });

  it('the library: list view, a card menu and the sort menu', async () => {
    const { page } = browser;
    await visit(page, '/novelas', page.getByTestId('novel-card').first());
    const card = page.getByTestId('novel-card').first();
    await card.hover();
    await card.getByRole('button', { name: 'Acciones' }).click();
    await check(page, size, 'library-card-menu');
    await page.getByRole('button', { name: 'Ordenar' }).click();
    await check(page, size, 'library-sort-menu');
    await page.getByRole('button', { name: 'Lista' }).click();
    await check(page, size, 'library-list');
    await page.getByRole('button', { name: 'Cuadrícula' }).click();
  });

  it('the workspace: header, chapters as grid and list, menus at the bottom, the cast', async () => {
    const { page } = browser;
    await visit(page, `/novelas/editor?id=${novelId}`, page.getByTestId('chapter-card').first());
    await check(page, size, 'workspace');
    await collapse(page);
    await check(page, size, 'workspace-collapsed');
    await page.getByRole('button', { name: 'Menú de la novela' }).click();
    await check(page, size, 'workspace-novel-menu');
    const last = page.getByTestId('chapter-card').last();
    await last.scrollIntoViewIfNeeded();
    await page.evaluate(() => window.scrollTo(0, document.documentElement.scrollHeight));
    await last.getByRole('button', { name: 'Opciones del capítulo' }).click();
    await check(page, size, 'workspace-chapter-menu');
    await page.keyboard.press('Escape');
    await page.getByRole('button', { name: 'Vista de Lista' }).click();
    await check(page, size, 'workspace-chapter-list');
    await page.getByRole('tab', { name: 'Personajes' }).click();
    await check(page, size, 'workspace-cast');
  });

  it('the dialogs: create, details, saga library, new character and a confirmation', async () => {
    const { page } = browser;
    await visit(page, `/novelas/editor?id=${novelId}`, page.getByTestId('chapter-card').first());
    const cards = page.getByTestId('chapter-card');
    const chapters = await cards.count();
    const name = `Nerea ${size.width}`;
    const dialogs: Array<[string, () => Promise<unknown>, EnterKind | null, (() => Promise<unknown>)?]> = [
      ['create-novel', () => page.getByRole('button', { name: 'Nuevo Proyecto' }).click(), 'checks'],
      ['details', () => page.getByRole('button', { name: 'Editar detalles' }).click(), 'submits'],
      [
        'delete-chapter',
        async () => {
          // The menu stays open behind the dialog it opened.
          const entry = page.getByRole('menuitem', { name: 'Eliminar' });
          if (!(await entry.isVisible()))
            await cards.first().getByRole('button', { name: 'Opciones del capítulo' }).click();
          await entry.click();
        },
        'cancels',
        async () => expect(await cards.count()).toBe(chapters),
      ],
      [
        'saga-library',
        async () => {
          await page.getByRole('tab', { name: 'Personajes' }).click();
          await page.getByRole('button', { name: 'Biblioteca de Saga' }).click();
        },
        null,
      ],
      [
        'new-character',
        async () => {
          await page.getByRole('button', { name: 'Nuevo Personaje' }).click();
          await page.getByRole('dialog').getByRole('textbox').first().fill(name);
        },
        'submits',
        () => page.getByText(name, { exact: true }).waitFor(),
      ],
    ];
    for (const [state, open, enter, after] of dialogs) {
      await page.evaluate(() => window.scrollTo(0, 0));
      await open();
      await page.getByRole('dialog').waitFor();
      await check(page, size, `dialog-${state}`);
      expect({ state, ...(await keyboardAndWheel(page)) }).toEqual({ state, ...STEADY });
      await page.keyboard.press('Escape');
      await expect.poll(() => page.getByRole('dialog').count()).toBe(0);
      if (!enter) continue;
      await open();
      await pressEnter(page, enter);
      await after?.();
    }
  });

  it("the character sheet's dialogs: the portrait crop and linking characters, once one is picked", async () => {
    const { page } = browser;
    await visit(page, '/personajes', page.getByTestId('character-card').first());
    await page.getByTestId('character-card').filter({ hasText: 'Cartógrafa' }).click();
    const sheet = page.getByRole('dialog', { name: 'Ficha de personaje' });
    const portrait = await page.evaluate(() => {
      const canvas = document.createElement('canvas');
      canvas.width = 600;
      canvas.height = 400;
      const context = canvas.getContext('2d')!;
      context.fillStyle = '#3a6ea5';
      context.fillRect(0, 0, 600, 400);
      return canvas.toDataURL('image/png').split(',')[1]!;
    });
    await sheet.getByTestId('image-crop-input').setInputFiles({
      name: 'retrato.png',
      mimeType: 'image/png',
      buffer: Buffer.from(portrait, 'base64'),
    });
    const crop = page.getByRole('dialog', { name: 'Ajustar Imagen' });
    await crop.locator('img').waitFor();
    await check(page, size, 'dialog-portrait-crop');
    expect(await keyboardAndWheel(page)).toEqual(STEADY);
    await crop.getByTestId('cropper').click();
    await page.keyboard.press('Escape');
    await crop.waitFor({ state: 'detached' });

    await sheet.getByRole('button', { name: 'Relaciones' }).click();
    await page.getByRole('button', { name: 'Agregar Relación' }).click();
    const link = page.getByRole('dialog', { name: 'Establecer Vínculos' });
    await link.getByPlaceholder('Buscar personaje por nombre...').fill('mae');
    await link.getByRole('button', { name: /Maelis/ }).click();
    await link.getByRole('button', { name: 'Confirmar (1)' }).waitFor();
    await check(page, size, 'dialog-link-characters');
    expect(await keyboardAndWheel(page)).toEqual(STEADY);
    await page.keyboard.press('Escape');
    await link.waitFor({ state: 'detached' });
    await sheet.getByRole('button', { name: 'VOLVER' }).click();
    await sheet.waitFor({ state: 'detached' });
  });

  it('the writing session: toolbar, panels, a new version, focus mode', async () => {
    const { page } = browser;
    await visit(page, `/novelas/editor?id=${novelId}`, page.getByTestId('chapter-card').first());
    await page.getByTestId('chapter-card').first().getByRole('button', { name: 'Escribir' }).click();
    await page.locator('.ProseMirror').waitFor();
    await check(page, size, 'session');
    // Beside the sidebar the title field still shows a long chapter title whole.
    const title = page.getByRole('textbox', { name: 'Título del capítulo' });
    expect(await title.evaluate((input) => input.scrollWidth <= input.clientWidth + 1)).toBe(true);
    const sidebar = page.getByTestId('chapter-sidebar');
    for (const [tab, state] of [
      ['Asistente IA', 'session-sidebar-assistant'],
      ['Lexicón', 'session-sidebar-lexicon'],
      ['Detalles', 'session-sidebar-details'],
    ] as const) {
      await sidebar.getByRole('tab', { name: tab }).click();
      await check(page, size, state);
    }
    await sidebar.getByRole('button', { name: 'Añadir personaje a la escena' }).click();
    await sidebar.evaluate((panel) => panel.querySelector('[role="tabpanel"]')?.scrollTo(0, 10_000));
    await check(page, size, 'session-sidebar-cast-list');
    for (const [panel, state] of [
      ['Cuaderno de Ruta (Outline & Notas)', 'session-notebook'],
      ['Referencia Rápida', 'session-cast'],
      ['Historial de Versiones', 'session-history'],
    ] as const) {
      await page.getByRole('button', { name: panel }).click();
      await check(page, size, state);
    }
    await page.getByRole('button', { name: 'Crear Respaldo' }).click();
    await page.getByRole('dialog').waitFor();
    await check(page, size, 'session-new-version');
    expect(await keyboardAndWheel(page)).toEqual(STEADY);
    await page.keyboard.press('Escape');
    await page.getByRole('button', { name: 'Crear Respaldo' }).click();
    await pressEnter(page, 'submits');
    // Restoring overwrites the chapter: Enter keeps what was typed since the version.
    await page.locator('.ProseMirror').focus();
    await page.keyboard.press('Control+End');
    await page.keyboard.type(' y la marea subió');
    // Over a narrow editor the panel went away as the writer typed: opened again.
    if ((await page.locator(EDITOR_PANEL).count()) === 0) {
      await page.getByRole('button', { name: 'Historial de Versiones' }).click();
    }
    const text = await page.locator('.ProseMirror').innerHTML();
    expect(text).toContain('y la marea subió');
    const restore = () => page.getByRole('button', { name: 'Restaurar' }).first().click();
    await restore();
    await page.getByRole('dialog', { name: 'Restaurar Versión' }).waitFor();
    await check(page, size, 'session-restore-version');
    expect(await keyboardAndWheel(page)).toEqual(STEADY);
    await page.keyboard.press('Escape');
    await expect.poll(() => page.getByRole('dialog').count()).toBe(0);
    await restore();
    await pressEnter(page, 'cancels');
    expect(await page.locator('.ProseMirror').innerHTML()).toBe(text);
    await page.getByRole('button', { name: 'Modo Enfoque' }).click();
    await check(page, size, 'session-focus-mode');
    await page.keyboard.press('Escape');
    await page.getByRole('button', { name: 'Finalizar Edición' }).click();
  });

  it("the editor's side panels: beside a line of 45 characters or more, else over the text until the writer is back in it", async () => {
    const { page } = browser;
    await visit(page, `/novelas/editor?id=${novelId}`, page.getByTestId('chapter-card').nth(1));
    await page.getByTestId('chapter-card').nth(1).getByRole('button', { name: 'Escribir' }).click();
    const text = page.locator('.ProseMirror');
    await text.waitFor();
    const seen: string[] = [];
    for (const sidebar of ['sidebar', 'no sidebar']) {
      for (const [panel, back] of [
        ['Cuaderno de Ruta (Outline & Notas)', 'types'],
        ['Historial de Versiones', 'types'],
        ['Referencia Rápida', 'clicks'],
      ] as const) {
        // The caret at the end of the text, then the panel's button, which leaves the caret there.
        await text.click();
        await page.keyboard.press('Control+End');
        await page.getByRole('button', { name: panel }).click();
        await page.locator(EDITOR_PANEL).waitFor();
        await settle(page);
        const place = await panelPlace(page);
        if (!place.over) {
          seen.push(
            `${sidebar}, ${panel}: beside, ${place.chars >= 45 ? '45 or more' : place.chars} characters a line`,
          );
          await page.getByRole('button', { name: panel }).click();
        } else {
          if (back === 'types') await page.keyboard.type(' y');
          else {
            const box = (await text.boundingBox())!;
            await page.mouse.click(box.x + 30, box.y + 10);
          }
          const gone = await page
            .locator(EDITOR_PANEL)
            .waitFor({ state: 'detached', timeout: 3000 })
            .then(
              () => true,
              () => false,
            );
          const caret = (await caretShows(page)) ? 'shown' : 'hidden';
          seen.push(
            `${sidebar}, ${panel}: over, ${gone ? 'gone' : 'still there'} when the writer ${back}, caret ${caret}`,
          );
          if (!gone) await page.getByRole('button', { name: panel }).click();
        }
        await page.locator(EDITOR_PANEL).waitFor({ state: 'detached' });
      }
      await page.getByRole('button', { name: 'Configuración de Capítulo' }).click();
      await settle(page);
    }
    const expected = (sidebar: string, panel: string, back: string) =>
      size.width < 1024
        ? `${sidebar}, ${panel}: over, gone when the writer ${back}, caret shown`
        : `${sidebar}, ${panel}: beside, 45 or more characters a line`;
    expect(seen).toEqual(
      ['sidebar', 'no sidebar'].flatMap((sidebar) => [
        expected(sidebar, 'Cuaderno de Ruta (Outline & Notas)', 'types'),
        expected(sidebar, 'Historial de Versiones', 'types'),
        expected(sidebar, 'Referencia Rápida', 'clicks'),
      ]),
    );
    await page.getByRole('button', { name: 'Finalizar Edición' }).click();
  });

  it("the sheets: a character's and a location's, whose headers show a long name whole", async () => {
    const { page } = browser;
    const sheets: Array<[string, string, () => Promise<unknown>]> = [
      [
        'character',
        'Ficha de personaje',
        async () => {
          await visit(page, '/personajes', page.getByTestId('character-card').first());
          await page.getByTestId('character-card').filter({ hasText: LONG_NAME }).click();
        },
      ],
      [
        'location',
        'Ficha de ubicación',
        async () => {
          await visit(page, '/worldbuilding', page.getByTestId('world-card').first());
          await page.getByTestId('world-card').filter({ hasText: SAGA }).click();
          await page.getByTestId('world-module').filter({ hasText: 'Geografía y Ubicaciones' }).click();
          await page.getByRole('article', { name: LONG_NAME }).click();
        },
      ],
    ];
    const cut: string[] = [];
    for (const [name, label, open] of sheets) {
      await open();
      const sheet = page.getByRole('dialog', { name: label });
      await sheet.waitFor();
      await page.evaluate(() => window.scrollTo(0, 0));
      await check(page, size, `sheet-${name}`);
      const field = sheet.locator('header input').first();
      expect(await field.inputValue()).toBe(LONG_NAME);
      if (!(await field.evaluate((input) => input.scrollWidth <= input.clientWidth + 1))) cut.push(name);
      await sheet.getByRole('button', { name: 'VOLVER' }).click();
      await sheet.waitFor({ state: 'detached' });
    }
    expect(cut).toEqual([]);
  });

  // A page reached from another that was scrolled down opens at its top, its heading below the
  // header; going back returns to where the other page was left.
  it.each([
    ['Dashboard', /^Bienvenido, /],
    ['Mis Novelas', 'Mis Novelas'],
    ['Personajes', 'Elenco de Personajes'],
    ['Worldbuilding', 'Enciclopedias de Mundos'],
    ['Ajustes', 'Ajustes'],
  ])('"%s" opens at its top; back returns to the scrolled page', async (entry, heading) => {
    const { page } = browser;
    const left = await scrolledWorkspace(page);
    await page.getByRole('navigation', { name: 'Principal' }).getByRole('link', { name: entry }).click();
    const title = page.getByRole('heading', { level: 1, name: heading });
    await expect.poll(() => openedAt(page, title)).toEqual({ scrollY: 0, headingBelowHeader: true });
    await page.goBack();
    await page.getByTestId('chapter-card').first().waitFor();
    await expect.poll(() => page.evaluate(() => Math.round(window.scrollY))).toBe(left);
  });

  it('a novel made from the header opens the library at its top', async () => {
    const { page } = browser;
    await scrolledWorkspace(page);
    await page.getByRole('button', { name: 'Nuevo Proyecto' }).click();
    await page.getByPlaceholder('Ej: El Despertar de la Magia').fill(`Mareas del norte ${size.width}`);
    await page.getByRole('button', { name: 'Crear Proyecto Literario' }).click();
    const title = page.getByRole('heading', { level: 1, name: 'Mis Novelas' });
    await title.waitFor();
    await page
      .getByTestId('novel-card')
      .filter({ hasText: `Mareas del norte ${size.width}` })
      .waitFor();
    await expect.poll(() => openedAt(page, title)).toEqual({ scrollY: 0, headingBelowHeader: true });
  });

  it('the plot board: no control lies over a chapter card, and the icon buttons are named', async () => {
    const { page } = browser;
    await visit(page, `/novelas/editor?id=${novelId}`, page.getByTestId('chapter-card').first());
    await page.getByRole('button', { name: 'Tablero de Trama' }).click();
    const board = page.getByTestId('plot-board');
    await board.getByTestId('plot-card').first().waitFor();
    await check(page, size, 'plot-board');
    expect(await coveredCards(page)).toEqual([]);
    // Where the window is narrow these show only their icon.
    for (const name of ['Diagnóstico IA', 'Personaje', 'Nota']) {
      expect(await board.getByRole('button', { name, exact: true }).getAttribute('title')).toBe(name);
    }
  });

  it('the relationship graph: the canvas has the room, and a character linked shows in view', async () => {
    const { page } = browser;
    await visit(page, '/personajes', page.getByTestId('character-card').first());
    await page.getByRole('button', { name: 'Ilvana', exact: true }).click();
    const sheet = page.getByRole('dialog', { name: 'Ficha de personaje' });
    await sheet.getByRole('button', { name: 'Relaciones' }).click();
    const graph = page.getByTestId('relationship-graph');
    await graph.locator('.react-flow__node').first().waitFor();
    const share = await graph.evaluate(
      (frame) =>
        frame.querySelector('.react-flow')!.getBoundingClientRect().width / frame.getBoundingClientRect().width,
    );
    expect(share).toBeGreaterThan(0.6);
    await check(page, size, 'relationship-graph');
    const [linked] = LINKED[SIZES.indexOf(size)]!;
    await graph.getByRole('button', { name: 'Agregar Relación' }).click();
    const dialog = page.getByRole('dialog', { name: 'Establecer Vínculos' });
    await dialog.getByPlaceholder('Buscar personaje por nombre...').fill(linked);
    await dialog.getByRole('button', { name: new RegExp(linked) }).click();
    await dialog.getByRole('button', { name: 'Confirmar (1)' }).evaluate((button: HTMLElement) => button.click());
    const node = graph.locator('.react-flow__node').filter({ hasText: linked });
    await node.waitFor();
    await settle(page);
    const inView = await node.evaluate((shown) => {
      const canvas = shown.closest('.react-flow')!.getBoundingClientRect();
      const box = shown.getBoundingClientRect();
      return (
        box.left >= canvas.left && box.right <= canvas.right && box.top >= canvas.top && box.bottom <= canvas.bottom
      );
    });
    expect(inView).toBe(true);
    await check(page, size, 'relationship-graph-linked');
    await sheet.getByRole('button', { name: 'VOLVER' }).click();
  });

  it('settings: the save button covers no part of a line, nor does the message cover the button', async () => {
    const { page } = browser;
    await visit(page, '/settings?tab=system', page.getByRole('button', { name: 'Guardar Ajustes' }));
    for (const scroll of [0, 300]) {
      await page.evaluate((top) => window.scrollTo(0, top), scroll);
      await settle(page);
      expect({ scroll, cut: await linesCutBySaveButton(page) }).toEqual({ scroll, cut: [] });
    }
    await check(page, size, 'settings-system-scrolled');
    const save = page.getByRole('button', { name: 'Guardar Ajustes' });
    await save.click();
    const message = page.getByRole('status').filter({ hasText: 'Perfil actualizado correctamente' });
    const [a, b] = [await message.boundingBox(), await save.boundingBox()];
    const overlap =
      !!a && !!b && a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    expect(overlap).toBe(false);
    await page.waitForEvent('load'); // the save reloads the page
  });

  it('ran without console errors', () => {
    expect(browser.errors).toEqual([]);
  });
});

// The colours the page leaves to the web view's own drawing: the scroll-bar thumb on its dark track,
// and the select boxes with their lists, read in every theme.

/** A computed colour (rgb, rgba or color(srgb …)) as [r, g, b, a], channels from 0 to 1. */
function channels(css: string): number[] {
  const srgb = /^color\(srgb ([^ ]+) ([^ ]+) ([^ )]+)(?: \/ ([^ )]+))?\)$/.exec(css);
  if (srgb) return [Number(srgb[1]), Number(srgb[2]), Number(srgb[3]), Number(srgb[4] ?? 1)];
  const rgb = /^rgba?\(([\d.]+), ([\d.]+), ([\d.]+)(?:, ([\d.]+))?\)$/.exec(css);
  if (!rgb) throw new Error(`unread colour ${css}`);
  return [Number(rgb[1]) / 255, Number(rgb[2]) / 255, Number(rgb[3]) / 255, Number(rgb[4] ?? 1)];
}

/** The colour drawn where `top` lies over the opaque `under`. */
const over = (top: number[], under: number[]) => top.slice(0, 3).map((c, i) => c * top[3]! + under[i]! * (1 - top[3]!));

function contrast(a: number[], b: number[]): number {
  const luminance = (rgb: number[]) => {
    const [r, g, b] = rgb.map((c) => (c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4));
    return 0.2126 * r! + 0.7152 * g! + 0.0722 * b!;
  };
  const [light, dark] = [luminance(a), luminance(b)].sort((x, y) => y - x);
  return Math.round(((light! + 0.05) / (dark! + 0.05)) * 10) / 10;
}

describe('native controls in every theme', () => {
  it.each(APP_THEMES.map((theme) => [theme.name, theme] as const))(
    '%s: the scroll-bar thumb and the select boxes stand out from what lies under them',
    async (_name, theme) => {
      const { page } = browser;
      await page.setViewportSize(SIZES[0]!);
      await visit(page, '/personajes', page.getByRole('combobox', { name: 'Filtrar por novela' }));
      const css = await page.evaluate((colors) => {
        const root = document.documentElement;
        const variables = {
          brand: '--brand',
          background: '--background',
          surface: '--surface-low',
          text: '--text-primary',
        };
        for (const [color, variable] of Object.entries(variables)) {
          root.style.setProperty(variable, colors[color as keyof typeof variables]);
        }
        // The thumb's colour as written (inside the base layer, perhaps behind a feature query),
        // the last rule that sets it winning, resolved with this theme's variables.
        const rules = (list: CSSRuleList): CSSRule[] =>
          [...list].flatMap((rule) => [rule, ...('cssRules' in rule ? rules((rule as CSSGroupingRule).cssRules) : [])]);
        const thumbRule = [...document.styleSheets]
          .flatMap((sheet) => rules(sheet.cssRules))
          .filter(
            (rule): rule is CSSStyleRule =>
              rule instanceof CSSStyleRule &&
              rule.selectorText === '::-webkit-scrollbar-thumb' &&
              rule.style.getPropertyValue('background') !== '',
          )
          .at(-1);
        const probe = document.body.appendChild(document.createElement('span'));
        probe.style.color = thumbRule?.style.getPropertyValue('background') ?? 'transparent';
        const thumb = getComputedStyle(probe).color;
        probe.remove();
        const select = getComputedStyle(document.querySelector('select')!);
        const option = getComputedStyle(document.querySelector('select option')!);
        return {
          page: getComputedStyle(root).backgroundColor,
          thumb,
          select: [select.color, select.backgroundColor],
          option: [option.color, option.backgroundColor],
          colorScheme: select.colorScheme,
          // Drawn by the page, not by the web view's own look (which is light grey in the window).
          appearance: select.appearance,
        };
      }, theme.colors);
      const track = channels(css.page);
      const box = over(channels(css.select[1]!), track);
      const seen = {
        thumb: contrast(over(channels(css.thumb), track), track),
        select: contrast(channels(css.select[0]!), box),
        option: contrast(channels(css.option[0]!), over(channels(css.option[1]!), box)),
      };
      // Contrast ratios: 3 for a shape against what lies around it, 4.5 for text.
      expect({
        thumb: seen.thumb >= 3 || seen.thumb,
        select: seen.select >= 4.5 || seen.select,
        option: seen.option >= 4.5 || seen.option,
        colorScheme: css.colorScheme,
        appearance: css.appearance,
      }).toEqual({ thumb: true, select: true, option: true, colorScheme: 'dark', appearance: 'none' });
    },
  );
});

// A control's tooltip is the title of what lies under the pointer: once a dialog opens over the
// control, by a click or from the keyboard, the pointer rests on the dialog's layer, which has none.
describe('tooltips behind a dialog', () => {
  it('hovering "Agregar Relación" and opening its dialog by click and by Enter leaves no title under the pointer', async () => {
    const { page } = browser;
    await page.setViewportSize(SIZES[0]!);
    await visit(page, '/personajes', page.getByTestId('character-card').first());
    await page.getByRole('button', { name: 'Ilvana', exact: true }).click();
    await page.getByRole('dialog', { name: 'Ficha de personaje' }).getByRole('button', { name: 'Relaciones' }).click();
    const add = page.getByRole('button', { name: 'Agregar Relación' });
    await add.waitFor();
    await settle(page);
    const box = (await add.boundingBox())!;
    const point = { x: box.x + box.width / 2, y: box.y + box.height / 2 };
    const underPointer = () =>
      page.evaluate(({ x, y }) => {
        const at = document.elementFromPoint(x, y);
        const titled = at?.closest('[title]');
        const newest = [...document.querySelectorAll('[role="dialog"]')].at(-1);
        return titled && !newest?.contains(titled)
          ? `"${titled.getAttribute('title')}" behind the dialog`
          : 'no title behind the dialog';
      }, point);
    const seen: string[] = [];
    for (const open of ['click', 'Enter'] as const) {
      await page.mouse.move(point.x, point.y);
      expect(
        await page.evaluate(
          ({ x, y }) => document.elementFromPoint(x, y)?.closest('[title]')?.getAttribute('title'),
          point,
        ),
      ).toBe('Agregar Relación');
      if (open === 'click') await page.mouse.down().then(() => page.mouse.up());
      else {
        await add.focus();
        await page.keyboard.press('Enter');
      }
      await page.getByRole('dialog', { name: 'Establecer Vínculos' }).waitFor();
      await settle(page);
      seen.push(`${open}: ${await underPointer()}`);
      await page.keyboard.press('Escape');
      await page.getByRole('dialog', { name: 'Establecer Vínculos' }).waitFor({ state: 'detached' });
    }
    expect(seen).toEqual(['click: no title behind the dialog', 'Enter: no title behind the dialog']);
  });
});
