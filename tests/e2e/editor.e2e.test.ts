// The chapter editor and its autosave in a real browser against the loopback test host: what is
// typed reaches the chapters row (read back with the sqlite3 shell), words gained reach the daily
// goal, versions are saved and restored, and lexicon words are underlined.
import type { Page } from 'playwright-core';
import { beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { type BrowserSession } from './support/browser';
import { LEXICON_NAMES } from '../../ui/workspace/editor/testing/lexiconNames';
import { useHostAndBrowser, WIDE } from './support/session';
import { executeInPage } from './support/invoke';
import { eventually, sqliteCli, type TestHost } from './support/testhost';

const RELEASES = 'https://api.code-host.example/repos/Tolvanworks/quillmere/releases/latest';
const LEXICON_TITLE = 'Palabra en el Lexicón de la Obra';

let host: TestHost;
let browser: BrowserSession;
let novelId = 0;

const sql = executeInPage;

/** One row of the chapters table, read with the sqlite3 shell. */
async function storedChapter(id: number) {
  const text = await sqliteCli(
    host,
    'quillmere.db',
    `SELECT json_object('content', content, 'words', word_count) FROM chapters WHERE id = ${id}`,
  );
  return JSON.parse(text) as { content: string; words: number };
}

/** A new novel (language es-ES) with chapters of the given titles and HTML; returns the chapter ids. */
async function seedNovel(page: Page, chapters: Array<[title: string, html: string, words: number]>) {
  const [, id] = await sql(page, "INSERT INTO novels (title, language) VALUES ('Crónicas de prueba', 'es-ES')");
  novelId = id;
  const ids: number[] = [];
  for (const [index, [title, html, words]] of chapters.entries()) {
    const [, chapterId] = await sql(
      page,
      "INSERT INTO chapters (novel_id, title, content, characters, order_index, word_count, metadata) VALUES ($1, $2, $3, '[]', $4, $5, '{}')",
      [novelId, title, html, index + 1, words],
    );
    ids.push(chapterId);
  }
  return ids;
}

async function openWorkspace(page: Page) {
  await page.goto(new URL(`/novelas/editor?id=${novelId}`, host.url).href);
  await page.getByTestId('chapter-card').first().waitFor();
}

/** Opens the chapter from its card and waits for its editor; returns the editable area. */
async function openChapter(page: Page, title: string) {
  await page.getByTestId('chapter-card').filter({ hasText: title }).click();
  const editable = page.locator('.ProseMirror');
  await editable.waitFor();
  return editable;
}

/** Types at the end of the chapter's text. */
async function typeAtEnd(page: Page, text: string) {
  await page.locator('.ProseMirror').click();
  await page.keyboard.press('Control+End');
  await page.keyboard.type(text);
}

const saveState = (page: Page) => page.locator('[data-save-state]').getAttribute('data-save-state');
const wordCount = async (page: Page) => Number(await page.getByTestId('word-count').textContent());

async function waitSaved(page: Page) {
  await expect.poll(() => saveState(page), { timeout: 5000 }).toBe('saved');
}

const words = (n: number, word = 'palabra') => Array.from({ length: n }, () => word).join(' ');

useHostAndBrowser('editor', (started) => ({ host, browser } = started), { viewport: WIDE });

beforeAll(async () => {
  await browser.context.route(RELEASES, (route) =>
    route.fulfill({
      status: 200,
      contentType: 'application/json',
      headers: { 'Access-Control-Allow-Origin': '*' },
      body: '{"tag_name":"v1.0.3"}',
    }),
  );
  await browser.page.goto(host.url);
  // The dashboard's first read opens the database and creates the tables.
  await browser.page.getByTestId('author-card').getByText('Escritor Anónimo').waitFor();
});

beforeEach(async () => {
  await sql(browser.page, 'DELETE FROM writing_stats');
  await sql(browser.page, 'UPDATE settings SET daily_goal = 1000, streak = 0, last_write_date = NULL WHERE id = 1');
});

describe('autosave', () => {
  it('stores what was typed: after a reload text, footer count and stored word count agree', async () => {
    const { page } = browser;
    const [id] = await seedNovel(page, [['Uno', '<p>Había una vez</p>', 3]]);
    await openWorkspace(page);
    const editable = await openChapter(page, 'Uno');
    expect(await editable.evaluate((el) => [el.getAttribute('lang'), el.getAttribute('spellcheck')])).toEqual([
      'es-ES',
      'true',
    ]);

    await typeAtEnd(page, ' un faro junto al mar.');
    expect(await saveState(page)).toBe('pending');
    await waitSaved(page);

    await page.reload();
    await page.getByTestId('chapter-card').first().waitFor();
    const reopened = await openChapter(page, 'Uno');
    expect(await reopened.innerText()).toBe('Había una vez un faro junto al mar.');
    expect(await wordCount(page)).toBe(8);
    expect(await storedChapter(id!)).toEqual({ content: '<p>Había una vez un faro junto al mar.</p>', words: 8 });
  });

  it('leaving within 200 ms stores the text in its own chapter, and the next chapter keeps its own', async () => {
    const { page } = browser;
    const [first, second] = await seedNovel(page, [
      ['Primero', '<p>Inicio</p>', 1],
      ['Segundo', '<p>Otro</p>', 1],
    ]);
    await openWorkspace(page);
    await openChapter(page, 'Primero');
    await typeAtEnd(page, ' rápido');
    await page.getByRole('button', { name: 'Finalizar Edición' }).click();
    await page.getByTestId('chapter-card').first().waitFor();
    // Opened again at once, the chapter shows what was typed: the session closed only once it was stored.
    expect(await (await openChapter(page, 'Primero')).innerText()).toBe('Inicio rápido');
    await page.getByRole('button', { name: 'Finalizar Edición' }).click();
    await openChapter(page, 'Segundo');
    await typeAtEnd(page, ' distinto');
    await waitSaved(page);

    expect(await storedChapter(first!)).toEqual({ content: '<p>Inicio rápido</p>', words: 2 });
    expect(await storedChapter(second!)).toEqual({ content: '<p>Otro distinto</p>', words: 2 });
  });

  it('reaching a goal of 50 words shows the goal toast once', async () => {
    const { page } = browser;
    await sql(page, 'UPDATE settings SET daily_goal = 50 WHERE id = 1');
    await seedNovel(page, [['Meta', '<p></p>', 0]]);
    await openWorkspace(page);
    await openChapter(page, 'Meta');
    const text = '¡Bravo! Objetivo diario alcanzado. Racha de 1 días.';
    // The toast leaves after 3 s, which a busy machine may take to store the text: its
    // appearances are counted as they happen.
    await page.evaluate((toastText) => {
      const seen = window as unknown as { goalToasts: number };
      seen.goalToasts = 0;
      new MutationObserver((records) => {
        for (const record of records) {
          for (const node of record.addedNodes) if (node.textContent?.includes(toastText)) seen.goalToasts++;
        }
      }).observe(document.body, { childList: true, subtree: true });
    }, text);
    const goalToasts = () => page.evaluate(() => (window as unknown as { goalToasts: number }).goalToasts);
    await typeAtEnd(page, words(60));
    await waitSaved(page);
    await expect.poll(goalToasts).toBe(1);
    await typeAtEnd(page, ' y más');
    await waitSaved(page);
    // The words gained are recorded, and the goal checked again, once the text is stored.
    await expect.poll(() => sqliteCli(host, 'quillmere.db', 'SELECT words_count FROM writing_stats')).toBe('62');
    expect(await goalToasts()).toBe(1);
  });
});

describe('versions and lexicon', () => {
  it('saves a version and restores it; the autosave stores the restored text', async () => {
    const { page } = browser;
    const [id] = await seedNovel(page, [['Versiones', '<p>Texto original</p>', 2]]);
    await openWorkspace(page);
    await openChapter(page, 'Versiones');
    await page.getByRole('button', { name: 'Historial de Versiones' }).click();
    await page.getByRole('button', { name: 'Crear Respaldo' }).click();
    await page.getByPlaceholder('Nombre para esta versión (opcional)...').fill('Primera');
    await page.getByRole('button', { name: 'Guardar Versión' }).click();
    const entry = page.getByRole('listitem').filter({ hasText: 'Primera' });
    await entry.waitFor();

    await typeAtEnd(page, ' cambiado después');
    await waitSaved(page);
    expect((await storedChapter(id!)).words).toBe(4);

    await entry.hover();
    await entry.getByRole('button', { name: 'Restaurar' }).click();
    await page.getByRole('dialog').getByRole('button', { name: 'Restaurar' }).click();
    await expect.poll(() => page.locator('.ProseMirror').innerText()).toBe('Texto original');
    await eventually(async () => ((await storedChapter(id!)).words === 2 ? true : undefined));
    expect(await storedChapter(id!)).toEqual({ content: '<p>Texto original</p>', words: 2 });
    expect(await sqliteCli(host, 'quillmere.db', `SELECT note FROM chapter_snapshots WHERE chapter_id = ${id}`)).toBe(
      'Primera',
    );
  });

  it('underlines a lexicon word where it stands alone, also at accented ends', async () => {
    const { page } = browser;
    await seedNovel(page, [
      ['Léxico', '<p>Éowyn llegó. Vio a ÉOWYN, no a Éowynes ni a Taréowyn. Ahí está Númenór.</p>', 13],
    ]);
    await sql(
      page,
      "INSERT INTO lexicon (novel_id, word, type) VALUES ($1, 'éowyn', 'fantasy'), ($1, 'Númenór', 'fantasy')",
      [novelId],
    );
    await openWorkspace(page);
    await openChapter(page, 'Léxico');
    const marked = page.locator(`.ProseMirror [title="${LEXICON_TITLE}"]`);
    await expect.poll(() => marked.allInnerTexts()).toEqual(['Éowyn', 'ÉOWYN', 'Númenór']);
    expect(await marked.first().getAttribute('spellcheck')).toBe('false');
  });

  it('opens a chapter whose lexicon holds names with any punctuation and underlines each where it stands', async () => {
    const { page } = browser;
    const names = LEXICON_NAMES;
    const escaped = (text: string) => text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
    await seedNovel(page, [['Nombres', `<p>${names.map(escaped).join(' · ')}</p>`, names.length]]);
    for (const name of names) {
      await sql(page, "INSERT INTO lexicon (novel_id, word, type) VALUES ($1, $2, 'fantasy')", [novelId, name]);
    }
    await openWorkspace(page);
    await openChapter(page, 'Nombres');
    const marked = page.locator(`.ProseMirror [title="${LEXICON_TITLE}"]`);
    await expect.poll(() => marked.allInnerTexts()).toEqual(names);
  });
});
