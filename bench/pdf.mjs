// PDF export cost, in headless Chromium against the loopback test host, with its baselines
// measured in the same run:
//   - a novel of 300 chapters x 5,000 words: click on "Comenzar Exportación" to download, beside
//     the dialog's chapter query alone through the same bridge (ratio), the longest gap between
//     two frames of the page during the export and the peak JS heap;
//   - a novel of one 50-word chapter: click to download, the first export of the page load (fonts
//     and writer loaded then) and the median of the next ones;
//   - the floor: a bare one-page jsPDF document with one line of text, made in the same browser.
// Prints figures only; nothing is asserted.
//   node bench/pdf.mjs [build-dir, default build] [chapters, default 300]
import { existsSync } from 'node:fs';
import path from 'node:path';
import { launchChromium } from '../tests/e2e/support/chromium.mjs';
import { repoRoot, startTestHost } from '../tests/e2e/support/host-process.mjs';

const buildDir = path.resolve(repoRoot, process.argv[2] ?? 'build');
const CHAPTERS = Number(process.argv[3] ?? 300);
const WORDS = 5000;
const testHost = process.env.QM_TESTHOST || path.join(buildDir, 'quillmere-testhost');
if (!existsSync(testHost)) {
  console.error(`no ${testHost}: build the target quillmere-testhost first`);
  process.exit(1);
}

// Runs in the page: a novel written through the bridge once the application has laid out the database.
async function seed({ title, chapters, words }) {
  const invoke = window.__QUILLMERE__.invoke;
  const db = 'sqlite:quillmere.db';
  const execute = (query, values = []) => invoke('plugin:sql|execute', { db, query, values });
  await invoke('plugin:sql|load', { db });
  const laidOut = "SELECT count(*) AS n FROM sqlite_master WHERE name = 'chapters'";
  while ((await invoke('plugin:sql|select', { db, query: laidOut, values: [] }))[0].n === 0) {
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  const [, id] = await execute('INSERT INTO novels (title) VALUES ($1)', [title]);
  const sentence = 'La lluvia golpeaba los cristales de la torre mientras Ilvana repasaba el mapa en silencio. ';
  const perSentence = sentence.trim().split(/\s+/).length;
  const html =
    words < 100
      ? `<p>${sentence.repeat(Math.ceil(words / perSentence)).trim()}</p>`
      : `<p>${sentence.repeat(10).trim()}</p>`.repeat(Math.ceil(words / (perSentence * 10)));
  for (let i = 1; i <= chapters; i++) {
    await execute(
      "INSERT INTO chapters (novel_id, title, content, characters, order_index, word_count, metadata) VALUES ($1, $2, $3, '[]', $4, $5, '{}')",
      [id, `Capítulo ${i}`, html, i, words],
    );
  }
  return id;
}

async function timedQuery(novelId) {
  const invoke = window.__QUILLMERE__.invoke;
  const start = performance.now();
  const rows = await invoke('plugin:sql|select', {
    db: 'sqlite:quillmere.db',
    query: 'SELECT id, title, content, order_index FROM chapters WHERE novel_id = $1 ORDER BY order_index ASC, id ASC',
    values: [novelId],
  });
  return { ms: performance.now() - start, rows: rows.length };
}

// Runs in the page: the longest time between two frames from now until stopped.
function watchFrames() {
  window.__frames = { longest: 0, last: performance.now(), on: true };
  const tick = (now) => {
    const frames = window.__frames;
    frames.longest = Math.max(frames.longest, now - frames.last);
    frames.last = now;
    if (frames.on) requestAnimationFrame(tick);
  };
  requestAnimationFrame(tick);
}

async function exportOnce(page, cdp, title) {
  const card = page.getByTestId('novel-card').filter({ has: page.getByRole('heading', { name: title, exact: true }) });
  await card.hover();
  await card.getByRole('button', { name: 'Acciones' }).click();
  await page.getByRole('menuitem', { name: 'Exportar' }).click();
  const dialog = page.getByRole('dialog', { name: 'Exportar Obra' });
  await dialog.getByRole('radio', { name: /^PDF/ }).click();
  await page.waitForTimeout(300);
  await cdp.send('HeapProfiler.collectGarbage');
  let peak = 0;
  let sampling = true;
  const sampler = (async () => {
    while (sampling) {
      const { usedSize } = await cdp.send('Runtime.getHeapUsage');
      peak = Math.max(peak, usedSize);
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
  })();
  await page.evaluate(watchFrames);
  const start = performance.now();
  const [download] = await Promise.all([
    page.waitForEvent('download', { timeout: 600_000 }),
    dialog.getByRole('button', { name: 'Comenzar Exportación' }).click(),
  ]);
  const ms = performance.now() - start;
  const gap = await page.evaluate(() => ((window.__frames.on = false), window.__frames.longest));
  await download.path();
  sampling = false;
  await sampler;
  await dialog.waitFor({ state: 'detached', timeout: 30_000 });
  return { ms, peak, gap };
}

// Runs in a blank page with jsPDF loaded: one page with one line, to a blob.
function bareJsPdf() {
  const start = performance.now();
  const doc = new window.jspdf.jsPDF({ unit: 'mm', format: 'letter' });
  doc.text('Capítulo 1', 20, 35);
  const blob = doc.output('blob');
  return { ms: performance.now() - start, bytes: blob.size };
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const s = (ms) => `${(ms / 1000).toFixed(2)} s`.padStart(9);
const mib = (bytes) => `${(bytes / 1048576).toFixed(0)} MiB`;

const host = await startTestHost({ binary: testHost });
let browser;
try {
  browser = await launchChromium();
  const { page, context } = browser;
  await page.setViewportSize({ width: 1280, height: 900 });
  await context.route(
    (url) => !['127.0.0.1', 'localhost'].includes(url.hostname),
    (route) => route.abort('blockedbyclient'),
  );
  const library = new URL('/novelas', host.url).href;
  await page.goto(library);
  await page.getByRole('heading', { level: 1, name: 'Mis Novelas' }).waitFor();
  const bigId = await page.evaluate(seed, { title: 'Novela grande', chapters: CHAPTERS, words: WORDS });
  await page.evaluate(seed, { title: 'Novela breve', chapters: 1, words: 50 });
  await page.goto(library);
  await page.getByTestId('novel-card').first().waitFor();
  const cdp = await context.newCDPSession(page);

  const short = [];
  for (let i = 0; i < 6; i++) short.push((await exportOnce(page, cdp, 'Novela breve')).ms);
  const query = await page.evaluate(timedQuery, bigId);
  const big = await exportOnce(page, cdp, 'Novela grande');

  const blank = await context.newPage();
  await blank.addScriptTag({ path: path.join(repoRoot, 'node_modules/jspdf/dist/jspdf.umd.min.js') });
  const floors = [];
  for (let i = 0; i < 6; i++) floors.push((await blank.evaluate(bareJsPdf)).ms);
  await blank.close();

  console.log('PDF export, headless Chromium through the test host');
  console.log(`novel of ${CHAPTERS} chapters x ${WORDS} words`);
  console.log(`  chapter query alone (${query.rows} rows)       ${s(query.ms)}`);
  console.log(`  click to download                     ${s(big.ms)}   ratio ${(big.ms / query.ms).toFixed(1)}`);
  console.log(`  longest gap between frames            ${s(big.gap)}`);
  console.log(`  peak JS heap of the page              ${mib(big.peak).padStart(9)}`);
  console.log('novel of one 50-word chapter, click to download');
  console.log(`  first export of the page load         ${s(short[0])}`);
  console.log(`  next exports (median of ${short.length - 1})          ${s(median(short.slice(1)))}`);
  console.log(`  floor: bare one-page jsPDF document   ${s(median(floors.slice(1)))} (first ${s(floors[0]).trim()})`);
} finally {
  await browser?.close();
  await host.stop();
}
