// Analysis replies in the shapes providers really send, through every sheet that shows an
// analysis (the character sheet and the seven encyclopedia sheets), answered by the fake
// provider: objects and nested lists inside the lists, numbers, booleans, null, missing members,
// a very long text without blanks, and replies that cannot be read at all. The card shows what
// can be read, an unreadable reply keeps the card and shows the sheet's error toast, and the
// name typed into the sheet beforehand (never saved) stays.
import type { Locator, Page } from 'playwright-core';
import { beforeAll, describe, expect, it } from 'vitest';
import { type BrowserSession } from './support/browser';
import { installFakeProvider, type FakeProvider } from './support/fakeProvider';
import { executeInPage } from './support/invoke';
import { useHostAndBrowser, WIDE } from './support/session';
import { type TestHost } from './support/testhost';

let host: TestHost;
let browser: BrowserSession;
let provider: FakeProvider;
let novel = 0;

interface SheetKind {
  kind: string;
  open: (page: Page) => Promise<Locator>;
  nameField: string;
  success: string;
  error: string;
  /** The reply member shown as the card's main text. */
  main: 'analysis' | 'feedback';
}

async function openSection(page: Page, module: string, newButton: RegExp, label: string) {
  await page.goto(new URL('/worldbuilding', host.url).href);
  await page.getByTestId('world-card').first().click();
  await page.getByTestId('world-module').filter({ hasText: module }).click();
  await page.getByRole('button', { name: newButton }).click();
  const sheet = page.getByRole('dialog', { name: label });
  await sheet.waitFor();
  return sheet;
}

const section = (
  kind: string,
  module: string,
  newButton: RegExp,
  label: string,
  nameField: string,
  success: string,
  error: string,
): SheetKind => ({
  kind,
  open: (page) => openSection(page, module, newButton, label),
  nameField,
  success,
  error,
  main: 'feedback',
});

const SHEETS: SheetKind[] = [
  {
    kind: 'character',
    async open(page) {
      await page.goto(new URL(`/novelas/editor?id=${novel}`, host.url).href);
      await page.getByRole('tab', { name: 'Personajes' }).click();
      await page.getByTestId('cast-card').filter({ hasText: 'Ilse' }).click();
      const sheet = page.getByRole('dialog', { name: 'Ficha de personaje' });
      await sheet.waitFor();
      return sheet;
    },
    nameField: 'Nombre del Personaje',
    success: 'Análisis de personaje completado.',
    error: 'Error al analizar el personaje.',
    main: 'analysis',
  },
  section(
    'location',
    'Geografía y Ubicaciones',
    /Nueva Ubicación/,
    'Ficha de ubicación',
    'Nombre del Lugar',
    'Análisis geográfico completado.',
    'Error al analizar el lugar.',
  ),
  section(
    'event',
    'Cronología e Historia',
    /Registrar Hito/,
    'Registrar Hito Cronológico',
    'Cruce del Rubicón, La Primera Era...',
    'Análisis histórico completado.',
    'Error al analizar el evento.',
  ),
  section(
    'item',
    'Objetos y Artefactos',
    /Nuevo Objeto/,
    'Ficha de Objeto',
    'Nombre del Objeto',
    'Análisis del objeto completado.',
    'Error al analizar el objeto.',
  ),
  section(
    'faction',
    'Facciones y Organizaciones',
    /Nueva Organización/,
    'Ficha de Facción',
    'Nombre de la Facción',
    'Análisis geopolítico completado.',
    'Error al analizar la facción.',
  ),
  section(
    'magic system',
    'Sistemas de Magia',
    /Nuevo Sistema/,
    'Ficha del sistema de magia',
    'Nombre del Sistema',
    'Análisis del sistema completado.',
    'Error al analizar el sistema.',
  ),
  section(
    'culture',
    'Culturas y Religiones',
    /Nueva Cultura/,
    'Ficha de la cultura',
    'Nombre de la Cultura...',
    'Análisis cultural finalizado.',
    'Error en el análisis cultural.',
  ),
  section(
    'bestiary entry',
    'Bestiario y Flora',
    /Nueva Entrada/,
    'Ficha del bestiario',
    'Nombre de la Especie...',
    'Análisis biológico completado.',
    'Error al analizar la criatura.',
  ),
];

const LONG = 'palabrasinespacios'.repeat(1500);

/** Replies that can be read, each with what its card must show. */
const READABLE = [
  {
    shape: 'objects, nested lists, numbers, booleans, null and a very long text',
    reply: {
      complexity: 8,
      analysis: { arquetipo: 'El Mentor', matiz: 'cansado' },
      feedback: ['Sólido', 3],
      risks: [{ riesgo: 'r1', detalle: 'd1' }, ['r2', ['r3']], 4, true, null],
      suggestions: [{ texto: 's1' }, LONG],
    },
    main: { analysis: 'El Mentor — cansado', feedback: 'Sólido — 3' },
    risks: ['r1 — d1', 'r2', 'r3', '4', 'sí'],
    suggestions: ['s1', LONG],
  },
  {
    shape: 'numbers for texts, null and missing members',
    reply: { complexity: null, analysis: 12, feedback: 12, risks: null },
    main: { analysis: '12', feedback: '12' },
    risks: [],
    suggestions: [],
  },
];

/** Replies that cannot be read at all: the error toast, and the card stays as it was. */
const UNREADABLE = ['[1, 2]', '```json\n{"risks": [\n```', '{"otra": "cosa"}', 'null'];

useHostAndBrowser('analysis-replies', (started) => ({ host, browser } = started), { viewport: WIDE });

beforeAll(async () => {
  provider = await installFakeProvider(browser.context);
  const { page } = browser;
  await page.goto(host.url);
  await page.getByTestId('author-card').getByText('Escritor Anónimo').waitFor();
  [, novel] = await executeInPage(page, "INSERT INTO novels (title, saga) VALUES ('El faro de Ilvana', 'Sur')");
  await executeInPage(page, "INSERT INTO characters (novel_id, name) VALUES ($1, 'Ilse')", [novel]);
  await executeInPage(
    page,
    'UPDATE settings SET ai_enabled = 1, ai_provider = \'openai\', ai_metadata = \'{"openai":"sk-fake","gemini":"","claude":""}\' WHERE id = 1',
  );
});

/** What the analysis card shows: its main text, risks and suggestions. */
async function shown(card: Locator) {
  return card.evaluate((element) => {
    const texts = (selector: string) => [...element.querySelectorAll(selector)].map((node) => node.textContent ?? '');
    return {
      main: (element.querySelector('p.italic')?.textContent ?? '').replace(/^"|"$/g, ''),
      risks: texts('li'),
      suggestions: texts('[data-testid="analysis-suggestion"]'),
      fits: element.scrollWidth <= element.clientWidth,
    };
  });
}

describe.each(SHEETS)('the $kind sheet', (kind) => {
  it('shows every readable reply shape, keeps its card on an unreadable one, and keeps the unsaved name', async () => {
    const { page } = browser;
    const sheet = await kind.open(page);
    const name = `${kind.kind} sin guardar — «medio-elfo»`;
    await sheet.getByPlaceholder(kind.nameField, { exact: true }).fill(name);
    const card = sheet.getByTestId('analysis-card');
    const button = sheet.getByRole('button', { name: 'IA', exact: true });
    // Toasts last three seconds, and one already showing is not shown twice: every one is recorded as it is added.
    await page.evaluate(() => {
      const shown: string[] = [];
      Object.assign(window, { shownToasts: shown });
      new MutationObserver((records) => {
        for (const record of records) for (const node of record.addedNodes) shown.push(node.textContent ?? '');
      }).observe(document.body, { childList: true, subtree: true });
    });
    const toastShown = (toast: string) =>
      page.evaluate(
        (text) => (window as unknown as { shownToasts: string[] }).shownToasts.some((added) => added.includes(text)),
        toast,
      );
    const failuresLogged = () =>
      browser.errors.filter((error) => error.startsWith('Error analyzing the record:')).length;
    /** Sends one analysis answered with this text and waits until the sheet has handled the reply. */
    const analyse = async (text: string) => {
      const asked = provider.requests.length;
      provider.answer('openai', { kind: 'text', text });
      await button.click();
      await expect.poll(() => provider.requests.length).toBe(asked + 1);
      await button.waitFor(); // "Analizando..." until the reply is handled
    };

    for (const readable of READABLE) {
      await analyse(JSON.stringify(readable.reply));
      await expect
        .poll(() => shown(card))
        .toEqual({
          main: readable.main[kind.main],
          risks: readable.risks,
          suggestions: readable.suggestions,
          fits: true,
        });
    }
    expect(await toastShown(kind.success)).toBe(true);
    const last = await shown(card);
    for (const reply of UNREADABLE) {
      const failures = failuresLogged();
      await analyse(reply);
      await expect.poll(failuresLogged, { message: reply }).toBe(failures + 1);
      expect(await shown(card), reply).toEqual(last);
    }
    expect(await toastShown(kind.error)).toBe(true);

    expect(await sheet.getByPlaceholder(kind.nameField, { exact: true }).inputValue()).toBe(name);
    expect(browser.errors.filter((error) => error.startsWith('uncaught'))).toEqual([]);
  });
});
