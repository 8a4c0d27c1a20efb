// How the long lists and a long chapter scale, in headless Chromium against the loopback test host,
// each figure beside its baseline measured in the same run:
//   - the workspace of a novel with 1,000 chapters against one with 30: time from navigation to
//     the chapter cards shown (next frame painted), and the page's memory once shown (its
//     renderer process's resident size, JavaScript heap after a collection, DOM nodes);
//   - the library with 200 novels against 10, the same figures;
//   - opening a chapter of 50,000 and of 100,000 words in the writing session: from the click on
//     its card until the editor shows its text (next frame painted), against the same HTML put
//     into a bare contenteditable element in the same page (no editor engine, no page around it);
//     timed from the driver (its click and its wait for the text included) and, like the
//     baseline, inside the page (from the click event until the frame with the text is painted).
// Medians of several runs; prints the figures and the ratios; asserts nothing.
//   node bench/scale.mjs [build-dir, default build] [runs, default 7]
// Needs built pages (npm run build) inside the test host (target quillmere-testhost).
import { existsSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { repoRoot } from '../tests/e2e/support/host-process.mjs';
import { chapterHtml, LEXICON } from './chapterText.mjs';
import { sql, withBenchPage } from './figures.mjs';

const buildDir = path.resolve(repoRoot, process.argv[2] ?? 'build');
const runs = Number(process.argv[3] ?? 7);
const testHost = process.env.QM_TESTHOST || path.join(buildDir, 'quillmere-testhost');
if (!existsSync(testHost)) {
  console.error(`no ${testHost}: build the target quillmere-testhost first`);
  process.exit(1);
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const MiB = (bytes) => bytes / 1024 / 1024;

/** n rows numbered 1..n through a recursive count, in one statement. */
const numbered = (n) => `WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ${n})`;

// Runs in the page: resolves once the frame after the present one has been painted.
const nextFrame = () =>
  new Promise((resolve) =>
    requestAnimationFrame(() => {
      const channel = new MessageChannel();
      channel.port1.onmessage = resolve;
      channel.port2.postMessage(0);
    }),
  );

/**
 * Resident size of the page's renderer process (the largest of the browser's renderers; the others
 * hold blank pages), read from /proc, in bytes; null where it cannot be found.
 */
async function rendererResident(page) {
  try {
    const cdp = await page.context().browser().newBrowserCDPSession();
    const { processInfo } = await cdp.send('SystemInfo.getProcessInfo');
    await cdp.detach();
    let largest = 0;
    for (const info of processInfo.filter((p) => p.type === 'renderer')) {
      const status = readFileSync(`/proc/${info.id}/status`, 'utf8');
      largest = Math.max(largest, Number(/VmRSS:\s+(\d+) kB/.exec(status)?.[1] ?? 0) * 1024);
    }
    return largest || null;
  } catch {
    return null;
  }
}

async function memory(page) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('HeapProfiler.collectGarbage');
  await cdp.send('Performance.enable');
  const { metrics } = await cdp.send('Performance.getMetrics');
  const metric = (name) => metrics.find((m) => m.name === name)?.value ?? 0;
  const resident = await rendererResident(page);
  await cdp.detach();
  return { heap: metric('JSHeapUsedSize'), nodes: metric('Nodes'), resident };
}

/** Median time from navigation until the selector matches and a frame is painted; memory after the last run. */
async function shown(page, address, selector) {
  const times = [];
  for (let i = 0; i < runs; i++) {
    await page.goto('about:blank');
    const start = performance.now();
    await page.goto(address);
    await page.waitForSelector(selector, { timeout: 60_000 });
    await page.evaluate(nextFrame);
    times.push(performance.now() - start);
  }
  await page.waitForTimeout(1500); // entrance animations over
  return { ms: median(times), ...(await memory(page)) };
}

// Runs in the page before the click: resolves with the time from the click event until the frame
// after the editor's fourth paragraph appeared has been painted.
const clickToText = () => {
  window.__openedInPage = new Promise((resolve) => {
    let clicked = 0;
    window.addEventListener('click', () => (clicked = performance.now()), { capture: true, once: true });
    const shown = new MutationObserver(() => {
      if (!clicked || document.querySelectorAll('.ProseMirror p').length < 4) return;
      shown.disconnect();
      requestAnimationFrame(() => {
        const channel = new MessageChannel();
        channel.port1.onmessage = () => resolve(performance.now() - clicked);
        channel.port2.postMessage(0);
      });
    });
    shown.observe(document.body, { childList: true, subtree: true });
  });
};

/** Medians of the time to the text shown, from the driver and inside the page. */
async function opened(page, address, title) {
  const times = [];
  const inPage = [];
  for (let i = 0; i < runs; i++) {
    await page.goto(address);
    const card = page.getByTestId('chapter-card').filter({ hasText: title });
    await card.waitFor();
    await page.waitForTimeout(200);
    await page.evaluate(clickToText);
    const start = performance.now();
    await card.click();
    await page.locator('.ProseMirror p').nth(3).waitFor({ timeout: 60_000 });
    await page.evaluate(nextFrame);
    times.push(performance.now() - start);
    inPage.push(await page.evaluate(() => window.__openedInPage));
    await page.getByRole('button', { name: 'Finalizar Edición' }).click();
  }
  return { driver: median(times), inPage: median(inPage) };
}

async function bareOpened(page, html) {
  const times = [];
  for (let i = 0; i < runs; i++) {
    await page.setContent('<div id="bare" contenteditable="true" spellcheck="true" lang="es-MX"></div>');
    times.push(
      await page.evaluate(async (text) => {
        const start = performance.now();
        document.getElementById('bare').innerHTML = text;
        await new Promise((resolve) =>
          requestAnimationFrame(() => {
            const channel = new MessageChannel();
            channel.port1.onmessage = resolve;
            channel.port2.postMessage(0);
          }),
        );
        return performance.now() - start;
      }, html),
    );
  }
  return median(times);
}

const ms = (value) => `${value.toFixed(0)} ms`.padStart(8);
const mib = (value) => (value === null ? '       -' : `${MiB(value).toFixed(1)} MiB`.padStart(10));
const ratio = (value, base) => `${(value / base).toFixed(2)}x`.padStart(7);

function compare(label, large, small) {
  console.log(`${label}`);
  const row = (name, l, s, show) => console.log(`  ${name.padEnd(28)} ${show(l)}  ${show(s)}  ${ratio(l, s)}`);
  row('time to shown', large.ms, small.ms, ms);
  if (large.resident && small.resident) row('page renderer, resident', large.resident, small.resident, mib);
  row('JS heap after collection', large.heap, small.heap, mib);
  row('DOM nodes', large.nodes, small.nodes, (n) => String(n).padStart(8));
}

await withBenchPage(testHost, async (page, host) => {
  const novel = async (title, chapters) => {
    const [, id] = await sql(page, 'INSERT INTO novels (title) VALUES ($1)', [title]);
    await sql(
      page,
      `${numbered(chapters)} INSERT INTO chapters (novel_id, title, order_index, word_count, status)
         SELECT $1, 'Capítulo ' || i, i, 1000 + i, 'draft' FROM n`,
      [id],
    );
    return id;
  };
  const many = await novel('Mil capítulos', 1000);
  const few = await novel('Treinta capítulos', 30);
  const workspace = (id) => new URL(`/novelas/editor?id=${id}`, host.url).href;
  const cards = '[data-testid=chapter-card]';
  console.log(`median of ${runs} runs; memory once the last run is shown and the heap collected`);
  console.log(`${''.padEnd(30)} ${'large'.padStart(10)}  ${'baseline'.padStart(10)}  ratio`);
  compare(
    'workspace: 1,000 chapters / baseline 30',
    await shown(page, workspace(many), cards),
    await shown(page, workspace(few), cards),
  );

  // The library holds the two novels above; 8 more make the 10 of the baseline, 198 more the 200.
  const library = new URL('/novelas', host.url).href;
  const addNovels = (n, from) =>
    sql(
      page,
      `${numbered(n)} INSERT INTO novels (title, description, categories) SELECT 'Novela ' || (i + ${from}), 'Una historia', '["Fantasía"]' FROM n`,
    );
  await addNovels(8, 0);
  const tenNovels = await shown(page, library, '[data-testid=novel-card]');
  await addNovels(190, 8);
  const manyNovels = await shown(page, library, '[data-testid=novel-card]');
  compare('library: 200 novels / baseline 10', manyNovels, tenNovels);

  const [, longNovel] = await sql(page, "INSERT INTO novels (title) VALUES ('Capítulos largos')");
  for (const word of LEXICON.slice(0, 10))
    await sql(page, "INSERT INTO lexicon (novel_id, word, type) VALUES ($1, $2, 'fantasy')", [longNovel, word]);
  console.log('opening a chapter in the writing session (10-word lexicon) / baseline bare contenteditable, same HTML');
  for (const [title, words] of [
    ['Cincuenta mil', 50_000],
    ['Cien mil', 100_000],
  ]) {
    const html = chapterHtml(words);
    await sql(
      page,
      'INSERT INTO chapters (novel_id, title, content, order_index, word_count) VALUES ($1, $2, $3, 1, $4)',
      [longNovel, title, html, words],
    );
    const editor = await opened(page, workspace(longNovel), title);
    const bare = await bareOpened(page, html);
    const row = (label, value) => console.log(`  ${label.padEnd(28)} ${ms(value)}  ${ms(bare)}  ${ratio(value, bare)}`);
    row(`${words.toLocaleString('en')} words`, editor.driver);
    row('  inside the page', editor.inPage);
    await sql(page, 'DELETE FROM chapters WHERE novel_id = $1', [longNovel]);
  }
});
