// Chapter editor cost in headless Chromium through the loopback test host, for a small chapter
// (500 words) and a large one (50,000 words), both with a 20-word lexicon:
//   - keystroke handling: from keydown until the task that handled the key is over;
//   - keystroke to next frame: from keydown until the next frame has been painted;
//     median and 95th percentile over a few hundred keystrokes typed at the end of the chapter;
//   - last keystroke to stored: from the last keydown until the autosave reports the row stored
//     (1000 ms of that is the pause the autosave waits for), checked against the row itself.
// The baseline, measured in the same run: the same HTML in a bare contenteditable element (no
// editor engine, no page), typed into the same way; what the browser itself costs per keystroke.
// Prints the figures and the ratios editor/bare; asserts nothing.
//   node bench/editor.mjs [build-dir, default build] [keystrokes, default 300]
// Needs built pages (npm run build) inside the test host (target quillmere-testhost).
import { existsSync } from 'node:fs';
import path from 'node:path';
import { repoRoot } from '../tests/e2e/support/host-process.mjs';
import { chapterHtml, countWords, LEXICON } from './chapterText.mjs';
import { DB, fmt, invoke, percentile, sql, typedText, withBenchPage } from './figures.mjs';

const buildDir = path.resolve(repoRoot, process.argv[2] ?? 'build');
const keystrokes = Number(process.argv[3] ?? 300);
const testHost = process.env.QM_TESTHOST || path.join(buildDir, 'quillmere-testhost');
if (!existsSync(testHost)) {
  console.error(`no ${testHost}: build the target quillmere-testhost first`);
  process.exit(1);
}

// Runs in the page: timestamps of every keydown, of the end of its task and of the next painted frame.
function instrument() {
  const samples = { handled: [], frame: [] };
  window.__editorBench = samples;
  window.addEventListener(
    'keydown',
    () => {
      const start = performance.now();
      const afterTask = new MessageChannel();
      afterTask.port1.onmessage = () => samples.handled.push(performance.now() - start);
      afterTask.port2.postMessage(0);
      requestAnimationFrame(() => {
        const afterPaint = new MessageChannel();
        afterPaint.port1.onmessage = () => samples.frame.push(performance.now() - start);
        afterPaint.port2.postMessage(0);
      });
    },
    true,
  );
}

// Runs in the page: types nothing itself; resolves with the time from the last keydown until the
// save label reports "saved" after having left it.
function watchStore() {
  return new Promise((resolve) => {
    let lastKey = performance.now();
    let left = false;
    window.addEventListener('keydown', () => (lastKey = performance.now()), true);
    const label = document.querySelector('[data-save-state]');
    new MutationObserver(() => {
      const state = label.getAttribute('data-save-state');
      if (state !== 'saved') left = true;
      else if (left) resolve(performance.now() - lastKey);
    }).observe(label, { attributes: true, attributeFilter: ['data-save-state'] });
  });
}

/** Types at the end of the focused editable area; returns the keystroke samples without the first five. */
async function typeAndSample(page) {
  await page.keyboard.press('Control+End');
  await page.evaluate(instrument);
  const text = typedText(keystrokes);
  await page.keyboard.type(text.slice(0, -1), { delay: 25 });
  await page.keyboard.type('Z');
  await page.waitForTimeout(100);
  const samples = await page.evaluate(() => window.__editorBench);
  return { handled: samples.handled.slice(5), frame: samples.frame.slice(5) };
}

async function measureBare(page, html) {
  await page.setContent(
    `<div id="bare" contenteditable="true" spellcheck="true" lang="es-MX" style="max-width:48rem;margin:auto;font:18px serif">${html}</div>`,
  );
  await page.locator('#bare').click();
  return typeAndSample(page);
}

async function measure(page, host, novelId, chapter) {
  await page.goto(new URL(`/novelas/editor?id=${novelId}`, host.url).href);
  await page.getByTestId('chapter-card').filter({ hasText: chapter.title }).click();
  const editable = page.locator('.ProseMirror');
  await editable.waitFor();
  await page.locator('[data-save-state]').waitFor();
  await editable.click();
  const stored = page.evaluate(watchStore);
  const samples = await typeAndSample(page);
  const toStored = await stored;
  const [row] = await invoke(page, 'plugin:sql|select', {
    db: DB,
    query: 'SELECT length(content) AS length, word_count, substr(content, -12) AS tail FROM chapters WHERE id = $1',
    values: [chapter.id],
  });
  if (!row.tail.includes('Z')) throw new Error(`the stored row does not end with the last keystroke: ${row.tail}`);
  return {
    ...samples,
    toStored,
    words: row.word_count,
  };
}

async function main() {
  await withBenchPage(testHost, async (page, host) => {
    const [, novelId] = await sql(page, "INSERT INTO novels (title) VALUES ('Banco de pruebas')");
    for (const word of LEXICON)
      await sql(page, "INSERT INTO lexicon (novel_id, word, type) VALUES ($1, $2, 'fantasy')", [novelId, word]);

    const chapters = [];
    for (const [title, words] of [
      ['Pequeño', 500],
      ['Grande', 50_000],
    ]) {
      const html = chapterHtml(words);
      const [, id] = await sql(
        page,
        "INSERT INTO chapters (novel_id, title, content, characters, order_index, word_count, metadata) VALUES ($1, $2, $3, '[]', $4, $5, '{}')",
        [novelId, title, html, chapters.length + 1, countWords(html)],
      );
      chapters.push({ id, title, html, words: countWords(html), bytes: html.length });
    }

    for (const chapter of chapters) {
      const editor = await measure(page, host, novelId, chapter);
      const bare = await measureBare(page, chapter.html);
      const line = (label, key) => {
        const [m, p] = [percentile(editor[key], 50), percentile(editor[key], 95)];
        const [bm, bp] = [percentile(bare[key], 50), percentile(bare[key], 95)];
        console.log(
          `  ${label.padEnd(20)} median ${fmt(m)} p95 ${fmt(p)}   bare ${fmt(bm)} / ${fmt(bp)}   editor/bare ${(m / bm).toFixed(2)}x / ${(p / bp).toFixed(2)}x`,
        );
      };
      console.log(
        `${chapter.title} chapter: ${chapter.words} words, ${(chapter.bytes / 1024).toFixed(0)} KB HTML, ${editor.frame.length} keystrokes`,
      );
      line('keystroke handling', 'handled');
      line('keystroke to frame', 'frame');
      console.log(
        `  last keystroke to stored row: ${fmt(editor.toStored)} (1000 ms of it the autosave pause; ${editor.words} words stored)`,
      );
    }
  });
}

await main();
