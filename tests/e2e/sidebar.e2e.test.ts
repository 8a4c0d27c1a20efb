// The chapter sidebar and the quick notes in a real browser against the loopback test host, with
// the writing-assistant providers answered by the fake provider and the keys saved on the settings
// page: the details fields, the ten tools per provider shape, the sanitised correction and its
// apply, cut-short replies, replies that come late, the shared summary column, the lexicon and the
// notes tab. Rows are read back with the sqlite3 shell.
import type { Page } from 'playwright-core';
import { beforeAll, beforeEach, describe, expect, it, onTestFinished } from 'vitest';
import type { BrowserSession } from './support/browser';
import { installFakeProvider, type FakeProvider, type ProviderId } from './support/fakeProvider';
import { executeInPage } from './support/invoke';
import { settle } from './support/settle';
import { useHostAndBrowser, WIDE } from './support/session';
import { eventually, sqliteCli, type TestHost } from './support/testhost';
import { snapshot } from './support/snapshot';

const KEYS: Record<ProviderId, string> = {
  openai: 'sk-proj-SidebarOpenai0123456789',
  gemini: 'AIzaSySidebarGemini0123456789',
  claude: 'sk-ant-api03-SidebarClaude0123',
};
const PROVIDER_LABELS: Record<ProviderId, string> = {
  openai: 'ChatGPT (OpenAI)',
  gemini: 'Gemini (Google)',
  claude: 'Claude (Anthropic)',
};
const PROVIDERS = ['openai', 'gemini', 'claude'] as const;
const TEXT = '<p>La tormenta cayó sobre el puerto de Ilvana mientras los barcos volvían a casa.</p>';
const LEXICON_TITLE = 'Palabra en el Lexicón de la Obra';

let host: TestHost;
let browser: BrowserSession;
let provider: FakeProvider;
let novelId = 0;
/** Every console message of the page, of any level. */
const consoleTexts: string[] = [];

const sql = executeInPage;
const query = (statement: string) => sqliteCli(host, 'quillmere.db', statement);

async function chapterRow(id: number) {
  return JSON.parse(
    await query(
      `SELECT json_object('content', content, 'words', word_count, 'summary', summary, 'objective', objective, 'location', location, 'color', plotting_color, 'arc', arc_name, 'tension', tension_level, 'tensionType', typeof(tension_level), 'characters', characters, 'status', status) FROM chapters WHERE id = ${id}`,
    ),
  ) as Record<string, unknown>;
}

/** A new novel with chapters of the given titles and HTML; returns the chapter ids. */
async function seedNovel(page: Page, chapters: Array<[title: string, html: string]>, characters = '[]') {
  [, novelId] = await sql(page, "INSERT INTO novels (title) VALUES ('El faro de Ilvana')");
  const ids: number[] = [];
  for (const [index, [title, html]] of chapters.entries()) {
    const [, id] = await sql(
      page,
      "INSERT INTO chapters (novel_id, title, content, summary, characters, order_index, word_count, metadata) VALUES ($1, $2, $3, '', $4, $5, 0, '{}')",
      [novelId, title, html, characters, index + 1],
    );
    ids.push(id);
  }
  return ids;
}

async function openWorkspace(page: Page) {
  await page.goto(new URL(`/novelas/editor?id=${novelId}`, host.url).href);
  await page.getByRole('heading', { level: 1 }).waitFor();
}

async function openChapter(page: Page, title: string) {
  await page.getByTestId('chapter-card').filter({ hasText: title }).click();
  await page.locator('.ProseMirror').waitFor();
}

const sidebar = (page: Page) => page.getByTestId('chapter-sidebar');

async function sidebarTab(page: Page, name: 'Detalles' | 'Asistente IA' | 'Lexicón') {
  await sidebar(page).getByRole('tab', { name }).click();
}

async function runTool(page: Page, label: string) {
  await sidebarTab(page, 'Asistente IA');
  await sidebar(page).getByRole('button', { name: label }).click();
}

const notice = (page: Page, text: string) => page.getByRole('status').filter({ hasText: text });

async function typeAtEnd(page: Page, text: string) {
  await page.locator('.ProseMirror').click();
  await page.keyboard.press('Control+End');
  await page.keyboard.type(text);
}

async function waitSaved(page: Page) {
  await expect
    .poll(() => page.locator('[data-save-state]').getAttribute('data-save-state'), { timeout: 5000 })
    .toBe('saved');
}

/** The chapter text a recorded provider request carried, whatever the provider's shape. */
function sentText(index = -1): string {
  const request = provider.requests.at(index);
  if (!request) throw new Error('no provider request');
  return JSON.stringify(request.body);
}

async function useProvider(id: ProviderId) {
  await query(`UPDATE settings SET ai_provider = '${id}' WHERE id = 1`);
}

useHostAndBrowser(
  'sidebar',
  (started) => {
    ({ host, browser } = started);
    browser.page.on('console', (message) => consoleTexts.push(message.text()));
  },
  { viewport: WIDE },
);

beforeAll(async () => {
  const { page } = browser;
  provider = await installFakeProvider(browser.context);
  // The keys are typed and saved on the settings page, as the author does.
  await page.goto(new URL('/settings?tab=ai', host.url).href);
  const toggle = page.getByRole('switch', { name: 'Asistencia por Inteligencia Artificial' });
  if ((await toggle.getAttribute('aria-checked')) !== 'true') await toggle.click();
  for (const id of PROVIDERS) {
    await page.getByRole('radio', { name: PROVIDER_LABELS[id] }).click();
    await page.getByLabel(`API KEY: ${id}`).fill(KEYS[id]);
  }
  const reloaded = page.waitForEvent('load');
  await page.getByRole('button', { name: 'Guardar Ajustes' }).click();
  await reloaded;
  expect(await query('SELECT ai_enabled || ai_provider FROM settings WHERE id = 1')).toBe('1claude');
});

beforeEach(() => provider.reset());

describe('details', () => {
  it('writes every field on every change, keeps the tab across chapters and labels an unknown character', async () => {
    const { page } = browser;
    const [first, second] = await seedNovel(page, [
      ['Uno', TEXT],
      ['Dos', TEXT],
    ]);
    const [, ana] = await sql(page, "INSERT INTO characters (novel_id, name) VALUES ($1, 'Ana')", [novelId]);
    await sql(page, "INSERT INTO characters (novel_id, name) VALUES ($1, 'Bruno')", [novelId]);
    await sql(page, 'UPDATE chapters SET characters = $1 WHERE id = $2', [JSON.stringify([987654]), first]);
    await openWorkspace(page);
    await openChapter(page, 'Uno');
    const panel = sidebar(page);
    await panel.getByText('Cargando...').waitFor();
    await panel.getByRole('button', { name: 'Quitar Cargando...' }).click();

    await panel.getByLabel('Resumen del Capítulo').pressSequentially('Llega la tormenta');
    await panel.getByLabel('Objetivo de la Escena').fill('Salvar el faro');
    await panel.getByLabel('Ubicación').fill('Puerto');
    await panel.getByRole('radio', { name: '#10b981' }).click();
    await panel.getByPlaceholder('Ej: Trama Principal, El Viaje...').fill('El Viaje');
    await panel.getByRole('slider', { name: 'Nivel de Tensión' }).fill('7');
    await panel.getByText('7/10').waitFor();
    await panel.getByRole('button', { name: 'Añadir personaje a la escena' }).click();
    await panel.getByRole('button', { name: 'Ana' }).click();
    await panel.getByText('Bruno').click();
    await panel.getByText('Todos los personajes están en escena').waitFor();
    await panel.getByRole('switch').click();
    await panel.getByText('Publicado').waitFor();

    await eventually(async () => ((await chapterRow(first!)).status === 'published' ? true : undefined));
    expect(await chapterRow(first!)).toMatchObject({
      summary: 'Llega la tormenta',
      objective: 'Salvar el faro',
      location: 'Puerto',
      color: '#10b981',
      arc: 'El Viaje',
      tension: 7,
      tensionType: 'integer',
      characters: `[${ana},${ana! + 1}]`,
      status: 'published',
    });

    await sidebarTab(page, 'Lexicón');
    await page.getByRole('button', { name: 'Finalizar Edición' }).click();
    await openChapter(page, 'Dos');
    expect(await panel.getByRole('tab', { selected: true }).textContent()).toBe('Lexicón');
    await page.getByRole('button', { name: 'Configuración de Capítulo' }).click();
    await panel.getByLabel('Resumen del Capítulo').waitFor();
    expect(await panel.getByLabel('Resumen del Capítulo').inputValue()).toBe('');
    expect((await chapterRow(second!)).summary).toBe('');
    await page.getByRole('button', { name: 'Configuración de Capítulo' }).click();
    await expect.poll(() => panel.count()).toBe(0);
    await page.getByRole('button', { name: 'Laboratorio IA' }).click();
    await panel.getByRole('button', { name: 'Giro Inesperado' }).waitFor();
  });
});

/**
 * In the page, for the next 1.5 s: in every frame, the width of the editable text and the left
 * edge of the sidebar's content (null while either is not shown).
 */
const recordFrames = (page: Page) =>
  page.evaluate(async () => {
    const frames: Array<{ text: number | null; sidebar: number | null }> = [];
    const start = performance.now();
    while (performance.now() - start < 1500) {
      await new Promise((resolve) => requestAnimationFrame(resolve));
      const text = document.querySelector('.ProseMirror');
      const side = document.querySelector('[data-testid="chapter-sidebar"]');
      frames.push({
        text: text ? text.getBoundingClientRect().width : null,
        sidebar: side ? side.getBoundingClientRect().left : null,
      });
    }
    return frames;
  });

describe('sliding', () => {
  // Every change of the text column's width lays the whole chapter out again: on a long chapter,
  // once per frame of the slide was a frozen window. The text is narrower than its column in the
  // 800 x 600 window.
  it('the sidebar slides in and out while the text keeps its width in every frame', async () => {
    const { page } = browser;
    await page.setViewportSize({ width: 800, height: 600 });
    onTestFinished(() => page.setViewportSize(WIDE));
    await seedNovel(page, [['Uno', TEXT]]);
    await openWorkspace(page);
    const opening = recordFrames(page);
    await page.getByTestId('chapter-card').filter({ hasText: 'Uno' }).click();
    const shown = (await opening).filter((frame) => frame.text !== null && frame.sidebar !== null);
    expect(new Set(shown.map((frame) => frame.text)).size).toBe(1);
    const lefts = shown.map((frame) => frame.sidebar!);
    expect(new Set(lefts).size).toBeGreaterThan(3);
    expect(lefts[0]).toBeGreaterThan(lefts.at(-1)!);

    const hiding = recordFrames(page);
    await page.getByRole('button', { name: 'Configuración de Capítulo' }).click();
    const frames = await hiding;
    const widths = frames.map((frame) => frame.text);
    // At most one change: to the full width once the sidebar is gone.
    expect(widths.filter((width, i) => i > 0 && width !== widths[i - 1]).length).toBeLessThanOrEqual(1);
    const leaving = frames.filter((frame) => frame.sidebar !== null).map((frame) => frame.sidebar!);
    expect(new Set(leaving).size).toBeGreaterThan(3);
    expect(frames.at(-1)!.sidebar).toBeNull();
    expect(widths.at(-1)).toBeGreaterThan(widths[0]!);
  });
});

describe('assistant tools', () => {
  it('shows a tool reply as text with its line breaks for each provider; no console message holds a key', async () => {
    const { page } = browser;
    await seedNovel(page, [['Tormenta', TEXT]]);
    await openWorkspace(page);
    await openChapter(page, 'Tormenta');
    for (const id of PROVIDERS) {
      await useProvider(id);
      provider.answer(id, { kind: 'text', text: `\`\`\`\nGiro de ${id}:\nel faro es un barco\n\`\`\`` });
      await runTool(page, 'Giro Inesperado');
      const result = page.getByTestId('tool-text');
      await result.waitFor();
      expect(await result.innerText()).toBe(`Giro de ${id}:\nel faro es un barco`);
      expect(provider.requests.at(-1)?.provider).toBe(id);
      expect(sentText()).toContain('La tormenta cayó sobre el puerto');
      await page.getByRole('button', { name: 'Finalizar Análisis' }).click();
    }
    await useProvider('openai');
    provider.answer('openai', { kind: 'failure', status: 401, message: 'Incorrect API key provided' });
    await runTool(page, 'Voz Narrativa');
    await notice(page, 'OpenAI Error: Incorrect API key provided').waitFor();
    await sidebar(page).getByRole('button', { name: 'Voz Narrativa' }).waitFor();
    for (const key of Object.values(KEYS)) expect(consoleTexts.join('\n')).not.toContain(key);
  });

  it('with the assistant switched off, says so for 3 s and leads to its settings', async () => {
    const { page } = browser;
    await seedNovel(page, [['Apagado', TEXT]]);
    await query('UPDATE settings SET ai_enabled = 0 WHERE id = 1');
    try {
      await openWorkspace(page);
      await openChapter(page, 'Apagado');
      await sidebarTab(page, 'Asistente IA');
      // How long the notice is shown, timed inside the page from the moment it is drawn.
      const shownFor = page.evaluate(
        (text) =>
          new Promise<number>((resolve) => {
            let since = 0;
            const seen = () =>
              [...document.querySelectorAll('[role="status"]')].some((n) => n.textContent?.includes(text));
            new MutationObserver((_changes, observer) => {
              if (!since && seen()) since = performance.now();
              else if (since && !seen()) {
                observer.disconnect();
                resolve(performance.now() - since);
              }
            }).observe(document.body, { childList: true, subtree: true, characterData: true });
          }),
        'La IA no está activada en los ajustes.',
      );
      await sidebar(page).getByRole('button', { name: 'Giro Inesperado' }).click();
      expect(await shownFor).toBeGreaterThanOrEqual(2950);
      expect(provider.requests).toHaveLength(0);
      await sidebar(page).getByRole('button', { name: 'Giro Inesperado' }).click();
      await notice(page, 'La IA no está activada en los ajustes.')
        .getByRole('link', { name: 'Abrir ajustes del asistente' })
        .click();
      await page.getByRole('tab', { name: 'Laboratorio IA', selected: true }).waitFor();
      expect(new URL(page.url()).search).toBe('?tab=ai');
    } finally {
      await query('UPDATE settings SET ai_enabled = 1 WHERE id = 1');
    }
  });

  it('refuses a chapter of empty paragraphs, and sends the sentence typed within the last second', async () => {
    const { page } = browser;
    await seedNovel(page, [['Vacío', '<p></p><p></p>']]);
    await useProvider('gemini');
    await openWorkspace(page);
    await openChapter(page, 'Vacío');
    await runTool(page, 'Repeticiones');
    await notice(page, 'Escribe un poco más antes de analizar el estilo.').waitFor();
    await sidebarTab(page, 'Detalles');
    await sidebar(page).getByRole('button', { name: 'Auto-resumir' }).click();
    await notice(page, 'Escribe un poco más para poder resumir el capítulo.').waitFor();
    expect(provider.requests).toHaveLength(0);

    await typeAtEnd(page, 'Una frase recién escrita antes del análisis.');
    await runTool(page, 'Repeticiones');
    await page.getByTestId('tool-text').waitFor();
    expect(sentText()).toContain('Una frase recién escrita antes del análisis.');
  });

  it('previews and applies a correction without its script and onerror; the autosave stores it', async () => {
    const { page } = browser;
    const [id] = await seedNovel(page, [['Ortografía', '<p>Hola mundo cruel, aqui estoy otra ves.</p>']]);
    await sql(page, "INSERT INTO lexicon (novel_id, word, type) VALUES ($1, 'Ilvana', 'fantasy')", [novelId]);
    await useProvider('claude');
    await openWorkspace(page);
    await openChapter(page, 'Ortografía');
    provider.answer('claude', {
      kind: 'text',
      text: '```html\n<p>Hola mundo cruel, aquí estoy otra vez.</p><script>window.hit = 1</script><p><img src="x" onerror="window.hit = 2">Fin del día.</p>\n```',
    });
    await runTool(page, 'Corrección Ortográfica');
    const preview = page.getByTestId('correction-preview');
    await preview.waitFor();
    expect(sentText()).toContain('PALABRAS DEL LEXICÓN (IGNORAR COMO ERRORES): Ilvana');
    await page.getByText('Vista Previa (Texto con formato):').waitFor();
    expect(await preview.innerHTML()).toBe('<p>Hola mundo cruel, aquí estoy otra vez.</p><p>Fin del día.</p>');
    expect(await preview.evaluate((el) => getComputedStyle(el).maxHeight)).toBe('300px');

    await page.getByRole('button', { name: 'Aplicar al Editor' }).click();
    await notice(page, 'Corrección aplicada al texto').waitFor();
    await expect
      .poll(() => page.locator('.ProseMirror').innerHTML())
      .toBe('<p>Hola mundo cruel, aquí estoy otra vez.</p><p>Fin del día.</p>');
    await waitSaved(page);
    expect(await chapterRow(id!)).toMatchObject({
      content: '<p>Hola mundo cruel, aquí estoy otra vez.</p><p>Fin del día.</p>',
      words: 10,
    });
    expect(await page.evaluate(() => (window as { hit?: number }).hit)).toBeUndefined();
  });

  it('never applies a cut-short correction, for any provider', async () => {
    const { page } = browser;
    const [id] = await seedNovel(page, [['Larga', TEXT]]);
    await openWorkspace(page);
    await openChapter(page, 'Larga');
    for (const id of PROVIDERS) {
      await useProvider(id);
      provider.answer(id, { kind: 'cutShort', text: '<p>La tormenta cayó sobre el</p>' });
      await runTool(page, 'Corrección Ortográfica');
      await page.getByTestId('correction-preview').waitFor();
      await sidebar(page)
        .getByRole('alert')
        .getByText(/Corrección incompleta/)
        .waitFor();
      expect(await page.getByRole('button', { name: 'Aplicar al Editor' }).count()).toBe(0);
      await sidebar(page).getByRole('button', { name: 'VOLVER' }).click();
    }
    provider.answer('claude', { kind: 'cutShort', text: 'Primer giro: el faro' });
    await runTool(page, 'Giro Inesperado');
    await sidebar(page)
      .getByRole('alert')
      .getByText(/Respuesta incompleta/)
      .waitFor();
    expect(await page.locator('.ProseMirror').innerHTML()).toBe(TEXT);
    expect((await chapterRow(id!)).content).toBe(TEXT);
  });

  it('keeps the words typed while a correction was pending: the apply is refused', async () => {
    const { page } = browser;
    const [id] = await seedNovel(page, [['Pendiente', TEXT]]);
    await useProvider('openai');
    await openWorkspace(page);
    await openChapter(page, 'Pendiente');
    provider.answer('openai', { kind: 'text', text: '<p>Texto corregido.</p>' }, { delayMs: 1500 });
    await runTool(page, 'Corrección Ortográfica');
    await sidebar(page).getByText('Analizando Escritura...').waitFor();
    await typeAtEnd(page, ' Y nadie los esperaba.');
    await page.getByRole('button', { name: 'Aplicar al Editor' }).click();
    await notice(page, 'El capítulo cambió desde que se pidió la corrección').waitFor();
    expect(await page.locator('.ProseMirror').innerText()).toContain('Y nadie los esperaba.');
    await waitSaved(page);
    expect((await chapterRow(id!)).content).toContain('Y nadie los esperaba.');
  });

  it('drops a summary that arrives after its session was left and another chapter opened', async () => {
    const { page } = browser;
    const [first, second] = await seedNovel(page, [
      ['Primero', TEXT],
      ['Segundo', TEXT],
    ]);
    await useProvider('gemini');
    await openWorkspace(page);
    await openChapter(page, 'Primero');
    provider.answer('gemini', { kind: 'text', text: 'Resumen tardío.' }, { delayMs: 1500 });
    await sidebarTab(page, 'Detalles');
    await sidebar(page).getByRole('button', { name: 'Auto-resumir' }).click();
    await sidebar(page).getByText('Generando...').waitFor();
    await page.getByRole('button', { name: 'Finalizar Edición' }).click();
    await openChapter(page, 'Segundo');
    await expect.poll(() => provider.requests.length).toBe(1);
    await page.waitForTimeout(2500);
    expect(await sidebar(page).getByLabel('Resumen del Capítulo').inputValue()).toBe('');
    expect(await notice(page, 'Resumen generado').count()).toBe(0);
    expect((await chapterRow(first!)).summary).toBe('');
    expect((await chapterRow(second!)).summary).toBe('');
  });

  it.each([
    ['the notebook outline', false, 'Outline...'],
    ['the notebook notes', false, 'Scratchpad...'],
    ['the sidebar summary', true, '¿Qué sucede en este capítulo? Escribe una breve sinopsis...'],
  ])('typing in %s changes updated_at: %s', async (_field, touches, placeholder) => {
    const { page } = browser;
    const [id] = await seedNovel(page, [['Sellos', TEXT]]);
    const stamp = '2020-01-02 03:04:05';
    await query(`UPDATE chapters SET updated_at = '${stamp}' WHERE id = ${id}`);
    await openWorkspace(page);
    await openChapter(page, 'Sellos');
    if (touches) await sidebarTab(page, 'Detalles');
    else await page.getByRole('button', { name: 'Cuaderno de Ruta (Outline & Notas)' }).click();
    await page.getByPlaceholder(placeholder).pressSequentially('Ilvana-Sur, l’aube');
    await eventually(
      async () =>
        (
          await query(
            `SELECT coalesce(summary, '') || coalesce(json_extract(metadata, '$.scratchpad'), '') FROM chapters WHERE id = ${id}`,
          )
        ).includes('Ilvana-Sur, l’aube')
          ? true
          : undefined,
      20_000,
    );
    const updatedAt = await query(`SELECT updated_at FROM chapters WHERE id = ${id}`);
    if (touches) expect(updatedAt).not.toBe(stamp);
    else expect(updatedAt).toBe(stamp);
  });

  it('shares the summary column between the sidebar and the notebook outline', async () => {
    const { page } = browser;
    const [id] = await seedNovel(page, [['Esquema', TEXT]]);
    await openWorkspace(page);
    await openChapter(page, 'Esquema');
    await sidebarTab(page, 'Detalles');
    const summary = sidebar(page).getByLabel('Resumen del Capítulo');
    await summary.pressSequentially('Primero el puerto.');
    await page.getByRole('button', { name: 'Cuaderno de Ruta (Outline & Notas)' }).click();
    const outline = page.getByPlaceholder('Outline...');
    expect(await outline.inputValue()).toBe('Primero el puerto.');
    await outline.press('End');
    await outline.pressSequentially(' Luego el faro.');
    expect(await summary.inputValue()).toBe('Primero el puerto. Luego el faro.');
    await summary.press('End');
    await summary.pressSequentially(' Fin.');
    await eventually(async () =>
      (await chapterRow(id!)).summary === 'Primero el puerto. Luego el faro. Fin.' ? true : undefined,
    );
    expect(await outline.inputValue()).toBe('Primero el puerto. Luego el faro. Fin.');
  });
});

describe('lexicon', () => {
  it('a word added twice gives two notices and one row; a word added from the toolbar is underlined', async () => {
    const { page } = browser;
    await seedNovel(page, [['Léxico', '<p>Llegó Ilvana al puerto de Numenor.</p>']]);
    await openWorkspace(page);
    await openChapter(page, 'Léxico');
    await sidebarTab(page, 'Lexicón');
    await sidebar(page).getByText('Tu diccionario está vacío.').waitFor();
    const field = sidebar(page).getByPlaceholder('Nueva palabra...');
    await field.fill('  Ilvana ');
    await field.press('Enter');
    await notice(page, '"Ilvana" agregada al lexicón').waitFor();
    await page.getByRole('button', { name: 'Cerrar aviso' }).click();
    await field.fill('Ilvana');
    await sidebar(page).getByRole('button', { name: 'Agregar palabra' }).click();
    await notice(page, '"Ilvana" agregada al lexicón').waitFor();
    expect(await query(`SELECT count(*) FROM lexicon WHERE novel_id = ${novelId}`)).toBe('1');
    expect(await sidebar(page).getByTestId('lexicon-entry').count()).toBe(1);

    await page.locator('.ProseMirror').click();
    await page.evaluate(() => {
      const text = [...document.querySelectorAll('.ProseMirror p')].at(-1)!.lastChild!;
      const start = text.textContent!.indexOf('Numenor');
      const range = document.createRange();
      range.setStart(text, start);
      range.setEnd(text, start + 'Numenor'.length);
      getSelection()!.removeAllRanges();
      getSelection()!.addRange(range);
    });
    await page.getByRole('button', { name: 'Agregar selección al Lexicón' }).click();
    await notice(page, '"Numenor" agregada al lexicón').waitFor();
    const marked = page.locator(`.ProseMirror [title="${LEXICON_TITLE}"]`);
    await expect.poll(() => marked.allInnerTexts()).toEqual(['Ilvana', 'Numenor']);
    expect(await sidebar(page).getByTestId('lexicon-entry').count()).toBe(2);

    await sidebar(page).getByTestId('lexicon-entry').filter({ hasText: 'Ilvana' }).hover();
    await sidebar(page).getByRole('button', { name: 'Eliminar Ilvana' }).click();
    await expect.poll(() => marked.allInnerTexts()).toEqual(['Numenor']);
    expect(await query(`SELECT group_concat(word) FROM lexicon WHERE novel_id = ${novelId}`)).toBe('Numenor');
  });
});

describe('quick notes', () => {
  async function openNotes(page: Page, id: number) {
    await page.goto(new URL(`/novelas/editor?id=${id}`, host.url).href);
    await page.getByRole('tab', { name: 'Notas' }).click();
    await page.getByRole('heading', { name: 'Notas Rápidas' }).waitFor();
  }

  const noteTitles = (page: Page) => page.getByTestId('quick-note').locator('h3').allInnerTexts();

  it('creates, edits and deletes notes of one novel only; a kept draft survives an edit', async () => {
    const { page } = browser;
    await seedNovel(page, []);
    const novel = novelId;
    const [, other] = await sql(page, "INSERT INTO novels (title) VALUES ('Otra novela')");
    await openNotes(page, novel);
    await page.getByText('Tus pensamientos, organizados').click();
    await page.getByPlaceholder('Escribe tu idea aquí...').fill('Solo el contenido');
    await page.getByRole('button', { name: 'Guardar' }).click();
    await page.getByRole('button', { name: 'Nueva Nota' }).click();
    await page.getByPlaceholder('Título de la nota...').fill('Segunda');
    await page.getByRole('radio', { name: 'Azul' }).click();
    await page.getByRole('button', { name: 'Guardar' }).click();
    await expect.poll(() => noteTitles(page)).toEqual(['Segunda', 'Sin título']);

    // An unsaved new note, closed: its draft is kept while another note is edited.
    await page.getByRole('button', { name: 'Nueva Nota' }).click();
    await page.getByPlaceholder('Título de la nota...').fill('Borrador guardado');
    await page.getByRole('form', { name: 'Nueva nota' }).getByRole('button', { name: 'Cerrar' }).click();
    const untitled = page.getByTestId('quick-note').filter({ hasText: 'Sin título' });
    await untitled.hover();
    await untitled.getByRole('button', { name: 'Editar nota' }).click();
    const edit = page.getByRole('form', { name: 'Editar nota' });
    expect(await edit.getByPlaceholder('Título de la nota...').inputValue()).toBe('Sin título');
    await edit.getByPlaceholder('Escribe tu idea aquí...').fill('Contenido cambiado');
    await edit.getByRole('button', { name: 'Guardar' }).click();
    await expect.poll(() => noteTitles(page)).toEqual(['Sin título', 'Segunda']);
    await page.getByRole('button', { name: 'Nueva Nota' }).click();
    expect(await page.getByPlaceholder('Título de la nota...').inputValue()).toBe('Borrador guardado');

    const stored = await page.evaluate((id) => JSON.parse(localStorage.getItem(`notes_${id}`) ?? '[]'), novel);
    expect(stored).toHaveLength(2);
    expect(stored.find((note: { title: string }) => note.title === 'Segunda').color).toBe(
      'bg-blue-500/10 border-blue-500/20 text-blue-500',
    );

    page.once('dialog', (dialog) => void dialog.dismiss());
    const second = page.getByTestId('quick-note').filter({ hasText: 'Segunda' });
    await second.hover();
    await second.getByRole('button', { name: 'Eliminar nota' }).click();
    expect(await noteTitles(page)).toEqual(['Sin título', 'Segunda']);
    let question = '';
    page.once('dialog', (dialog) => {
      question = dialog.message();
      void dialog.accept();
    });
    await second.hover();
    await second.getByRole('button', { name: 'Eliminar nota' }).click();
    await expect.poll(() => noteTitles(page)).toEqual(['Sin título']);
    expect(question).toBe('¿Estás seguro de eliminar esta nota?');
    await snapshot(page, 'sidebar-quick-notes-wide');

    await openNotes(page, other);
    await page.getByText('Tus pensamientos, organizados').waitFor();
    expect(await page.getByTestId('quick-note').count()).toBe(0);
    expect(await query(`SELECT count(*) FROM notes`)).toBe('0');
  });

  it('draws the cards near the screen, reaches the oldest by scrolling, and puts a new note first', async () => {
    const { page } = browser;
    const [, novel] = await sql(page, "INSERT INTO novels (title) VALUES ('Mil notas')");
    const total = 1000;
    await page.goto(new URL(`/novelas/editor?id=${novel}`, host.url).href);
    await page.evaluate(
      ([id, count]) => {
        const notes = Array.from({ length: count }, (_, i) => {
          const time = new Date(Date.UTC(2026, 0, 1) + i * 60_000).toISOString();
          return {
            id: 1_700_000_000_000 + i,
            novel_id: id,
            title: `Nota ${i + 1}`,
            content: `Idea ${i + 1}`,
            color: '',
            created_at: time,
            updated_at: time,
          };
        });
        localStorage.setItem(`notes_${id}`, JSON.stringify(notes));
      },
      [novel, total],
    );
    await page.reload();
    await page.getByRole('tab', { name: 'Notas' }).click();
    await page
      .getByTestId('quick-note')
      .filter({ hasText: `Nota ${total}` })
      .waitFor();
    await settle(page);
    const drawn = await page.getByTestId('quick-note').count();
    expect(drawn).toBeGreaterThan(3);
    expect(drawn).toBeLessThan(total / 10);

    const oldest = page
      .getByTestId('quick-note')
      .filter({ has: page.getByRole('heading', { name: 'Nota 1', exact: true }) });
    await expect
      .poll(async () => {
        await page.evaluate(() => window.scrollTo(0, document.documentElement.scrollHeight));
        return oldest.count();
      })
      .toBe(1);
    expect(await page.getByTestId('quick-note').count()).toBeLessThan(total / 10);

    await page.evaluate(() => window.scrollTo(0, 0));
    await page.getByRole('button', { name: 'Nueva Nota' }).click();
    await page.getByPlaceholder('Título de la nota...').fill('La más nueva');
    await page.getByRole('button', { name: 'Guardar' }).click();
    await expect.poll(async () => (await noteTitles(page))[0]).toBe('La más nueva');
    const stored = await page.evaluate((id) => JSON.parse(localStorage.getItem(`notes_${id}`) ?? '[]').length, novel);
    expect(stored).toBe(total + 1);
  });
});
