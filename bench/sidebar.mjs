// Chapter sidebar and quick notes cost in headless Chromium through the loopback test host, on a
// 50,000-word chapter (about 327 KB of HTML):
//   - "Aplicar al Editor" with a correction of the same size (the provider answered in the page's
//     browser context, OpenAI reply shape): from the click until the editor shows the corrected
//     text, and until the autosave has stored it (1000 ms of that is the autosave pause), with the
//     sanitiser's time on the reply beside them;
//   - adding one word from the sidebar's lexicon tab with an empty lexicon and with 500 words:
//     from the click until the editor underlines the word, and the longest main-thread task and
//     the longest gap between frames meanwhile;
//   - the workspace's "Notas" tab with 30 and with 1,000 notes: from the click until its first
//     screen of cards is shown and faded in.
// Prints the figures; asserts nothing.
//   node bench/sidebar.mjs [build-dir, default build]
// Needs built pages (npm run build) inside the test host (target quillmere-testhost).
import { existsSync } from 'node:fs';
import path from 'node:path';
import { repoRoot } from '../tests/e2e/support/host-process.mjs';
import { chapterHtml, SENTENCE } from './chapterText.mjs';
import { fmt, sql, withBenchPage } from './figures.mjs';

const buildDir = path.resolve(repoRoot, process.argv[2] ?? 'build');
const testHost = process.env.QM_TESTHOST || path.join(buildDir, 'quillmere-testhost');
if (!existsSync(testHost)) {
  console.error(`no ${testHost}: build the target quillmere-testhost first`);
  process.exit(1);
}

const OPENAI = 'https://api.openai.com/v1/chat/completions';
const LEXICON_TITLE = 'Palabra en el Lexicón de la Obra';
/** Answers the provider with the given text, as OpenAI does. */
async function answerWith(context, text) {
  await context.unroute(OPENAI).catch(() => {});
  await context.route(OPENAI, (route) =>
    route.fulfill({
      status: 200,
      headers: { 'Access-Control-Allow-Origin': '*', 'Content-Type': 'application/json' },
      body: JSON.stringify({
        choices: [{ index: 0, message: { role: 'assistant', content: text }, finish_reason: 'stop' }],
      }),
    }),
  );
}

async function openChapter(page, host, novelId, title) {
  await page.goto(new URL(`/novelas/editor?id=${novelId}`, host.url).href);
  await page.getByTestId('chapter-card').filter({ hasText: title }).click();
  await page.locator('.ProseMirror').waitFor();
  await page.getByTestId('chapter-sidebar').waitFor();
}

// Runs in the page: the longest task (long-task entries, 50 ms and up) and the longest gap between
// frames from now until stop() is called.
function watchMainThread() {
  const state = { longestTask: 0, longestGap: 0, last: performance.now(), running: true };
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries()) state.longestTask = Math.max(state.longestTask, entry.duration);
  }).observe({ type: 'longtask' });
  const frame = (now) => {
    state.longestGap = Math.max(state.longestGap, now - state.last);
    state.last = now;
    if (state.running) requestAnimationFrame(frame);
  };
  requestAnimationFrame(frame);
  window.__mainThread = state;
}

async function measureApply(page, host, novelId) {
  await openChapter(page, host, novelId, 'Corrección');
  await page.getByTestId('chapter-sidebar').getByRole('tab', { name: 'Asistente IA' }).click();
  await page.getByRole('button', { name: 'Corrección Ortográfica' }).click();
  const apply = page.getByRole('button', { name: 'Aplicar al Editor' });
  await apply.waitFor({ timeout: 60_000 });
  const sanitize = await page.evaluate(() => performance.getEntriesByName('qm:sanitize-correction').at(-1)?.duration);
  const shown = page.evaluate(
    () =>
      new Promise((resolve) => {
        const editable = document.querySelector('.ProseMirror');
        const start = performance.now();
        window.__applyStart = start;
        const check = () => (editable.textContent.includes('Ilvána') ? resolve(performance.now() - start) : undefined);
        new MutationObserver(check).observe(editable, { childList: true, subtree: true, characterData: true });
      }),
  );
  const stored = page.evaluate(
    () =>
      new Promise((resolve) => {
        const label = document.querySelector('[data-save-state]');
        let left = false;
        new MutationObserver(() => {
          const state = label.getAttribute('data-save-state');
          if (state !== 'saved') left = true;
          else if (left) resolve(performance.now() - window.__applyStart);
        }).observe(label, { attributes: true, attributeFilter: ['data-save-state'] });
      }),
  );
  await apply.click();
  return { sanitize, shown: await shown, stored: await stored };
}

async function measureLexicon(page, host, novelId, word) {
  await openChapter(page, host, novelId, 'Léxico');
  await page.getByTestId('chapter-sidebar').getByRole('tab', { name: 'Lexicón' }).click();
  await page.getByPlaceholder('Nueva palabra...').fill(word);
  await page.evaluate(watchMainThread);
  const underlined = page.evaluate(
    ([text, title]) =>
      new Promise((resolve) => {
        const editable = document.querySelector('.ProseMirror');
        const start = performance.now();
        const check = () => {
          const found = [...editable.querySelectorAll(`[title="${title}"]`)].some((el) => el.textContent === text);
          if (found) resolve(performance.now() - start);
        };
        new MutationObserver(check).observe(editable, { childList: true, subtree: true, attributes: true });
      }),
    [word, LEXICON_TITLE],
  );
  await page.getByRole('button', { name: 'Agregar palabra' }).click();
  const toUnderline = await underlined;
  await page.waitForTimeout(300);
  const main = await page.evaluate(() => {
    window.__mainThread.running = false;
    return window.__mainThread;
  });
  return { toUnderline, longestTask: main.longestTask, longestGap: main.longestGap };
}

async function measureNotes(page, host, novelId, count) {
  const notes = Array.from({ length: count }, (_, i) => {
    const time = new Date(Date.UTC(2026, 0, 1) + i * 60_000).toISOString();
    return {
      id: 1_700_000_000_000 + i,
      novel_id: novelId,
      title: `Nota ${i + 1}`,
      content: `Idea número ${i + 1}: ${SENTENCE}`,
      color: 'bg-yellow-500/10 border-yellow-500/20 text-yellow-500',
      created_at: time,
      updated_at: time,
    };
  });
  await page.goto(new URL(`/novelas/editor?id=${novelId}`, host.url).href);
  await page.evaluate(([id, list]) => localStorage.setItem(`notes_${id}`, JSON.stringify(list)), [novelId, notes]);
  await page.reload();
  await page.getByRole('tab', { name: 'Notas' }).waitFor();
  // Shown: every card, or the cards down to past the bottom of the screen (a long grid draws only
  // the rows near it), and the last of them faded in.
  return page.evaluate(
    (total) =>
      new Promise((resolve) => {
        const start = performance.now();
        const check = () => {
          const cards = document.querySelectorAll('[data-testid="quick-note"]');
          const last = cards[cards.length - 1];
          const filled = last && (cards.length === total || last.getBoundingClientRect().top > window.innerHeight);
          if (filled && getComputedStyle(last.parentElement).opacity === '1') resolve(performance.now() - start);
          else requestAnimationFrame(check);
        };
        document.querySelector('[role="tab"]:nth-child(3)').click();
        requestAnimationFrame(check);
      }),
    count,
  );
}

async function main() {
  await withBenchPage(testHost, async (page, host) => {
    await sql(page, "UPDATE settings SET ai_enabled = 1, ai_provider = 'openai', ai_metadata = $1 WHERE id = 1", [
      JSON.stringify({ openai: 'sk-bench', gemini: '', claude: '' }),
    ]);
    const [, novelId] = await sql(page, "INSERT INTO novels (title) VALUES ('Banco del panel')");
    const html = chapterHtml(50_000);
    const corrected = chapterHtml(50_000, SENTENCE.replace('Ilvana', 'Ilvána'));
    const words = html
      .replace(/<[^>]+>/g, ' ')
      .split(' ')
      .filter(Boolean).length;
    for (const [index, title] of ['Corrección', 'Léxico'].entries()) {
      await sql(
        page,
        "INSERT INTO chapters (novel_id, title, content, characters, order_index, word_count, metadata) VALUES ($1, $2, $3, '[]', $4, $5, '{}')",
        [novelId, title, html, index + 1, words],
      );
    }
    console.log(`Chapter: ${words} words, ${(html.length / 1024).toFixed(0)} KB HTML`);

    await answerWith(page.context(), corrected);
    const apply = await measureApply(page, host, novelId);
    console.log(`"Aplicar al Editor" with a ${(corrected.length / 1024).toFixed(0)} KB correction:`);
    console.log(`  click to editor showing it   ${fmt(apply.shown)}`);
    console.log(`  click to row stored          ${fmt(apply.stored)} (1000 ms of it the autosave pause)`);
    console.log(
      `  sanitiser on the reply       ${fmt(apply.sanitize ?? NaN)} (before the click, when the reply arrived)`,
    );

    for (const size of [0, 500]) {
      const [, lexiconNovel] = await sql(page, 'INSERT INTO novels (title) VALUES ($1)', [`Léxico ${size}`]);
      await sql(
        page,
        "INSERT INTO chapters (novel_id, title, content, characters, order_index, word_count, metadata) VALUES ($1, 'Léxico', $2, '[]', 1, $3, '{}')",
        [lexiconNovel, html, words],
      );
      for (let i = 0; i < size; i++)
        await sql(page, "INSERT INTO lexicon (novel_id, word, type) VALUES ($1, $2, 'fantasy')", [
          lexiconNovel,
          `Término${i}`,
        ]);
      const lexicon = await measureLexicon(page, host, lexiconNovel, 'Súlvar');
      console.log(`Adding a word with ${size} words in the lexicon:`);
      console.log(`  click to underline shown     ${fmt(lexicon.toUnderline)}`);
      console.log(
        `  longest task ${lexicon.longestTask ? fmt(lexicon.longestTask) : 'under 50 ms'}, longest gap between frames ${fmt(lexicon.longestGap)}`,
      );
    }

    const few = await measureNotes(page, host, novelId, 30);
    const many = await measureNotes(page, host, novelId, 1000);
    console.log('"Notas" tab: click to its first screen of cards shown and faded in');
    console.log(`  30 notes      ${fmt(few)}`);
    console.log(`  1,000 notes   ${fmt(many)}   (${(many / few).toFixed(2)}x the 30, goal 1.2x)`);
  });
}

await main();
