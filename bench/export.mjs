// Export cost with a large novel: 300 chapters of 5,000 words each. In headless Chromium against
// the loopback test host, for each format (PDF, DOCX, EPUB, TXT) it prints
//   - the time from the click on "Comenzar Exportación" to the download,
//   - the peak JS heap during the export (sampled every 100 ms from outside the page), and
//   - the longest main-thread task of the page during the export,
// beside a baseline measured in the same run: the dialog's chapter query alone, through the same
// bridge, with the ratios of each export to it.
//   node bench/export.mjs [build-dir, default build]
import { existsSync } from 'node:fs';
import path from 'node:path';
import { launchChromium } from '../tests/e2e/support/chromium.mjs';
import { repoRoot, startTestHost } from '../tests/e2e/support/host-process.mjs';

const buildDir = path.resolve(repoRoot, process.argv[2] ?? 'build');
const testHost = process.env.QM_TESTHOST || path.join(buildDir, 'quillmere-testhost');
if (!existsSync(testHost)) {
  console.error(`no ${testHost}: build the target quillmere-testhost first`);
  process.exit(1);
}

const CHAPTERS = 300;
const WORDS = 5000;
const FORMATS = [
  ['PDF', /^PDF/],
  ['DOCX', /^Word/],
  ['EPUB', /E-Book/],
  ['TXT', /^Texto/],
];

// Runs in the page: the novel, written through the bridge once the application has laid out the database.
async function seed({ chapters, words }) {
  const invoke = window.__QUILLMERE__.invoke;
  const db = 'sqlite:quillmere.db';
  const execute = (query, values = []) => invoke('plugin:sql|execute', { db, query, values });
  await invoke('plugin:sql|load', { db });
  const [, id] = await execute("INSERT INTO novels (title, description) VALUES ('Novela grande', 'Para medir')");
  const sentence = 'La lluvia golpeaba los cristales de la torre mientras Ilvana repasaba el mapa en silencio. ';
  const perSentence = sentence.trim().split(/\s+/).length;
  const paragraph = `<p>${sentence.repeat(10).trim()}</p>`;
  const html = paragraph.repeat(Math.ceil(words / (perSentence * 10)));
  for (let i = 1; i <= chapters; i++) {
    await execute(
      "INSERT INTO chapters (novel_id, title, content, characters, order_index, word_count, metadata) VALUES ($1, $2, $3, '[]', $4, $5, '{}')",
      [id, `Capítulo ${i}`, html, i, words],
    );
  }
  return id;
}

// Runs in the page: the dialog's chapter query alone, timed.
async function timedQuery(novelId) {
  const invoke = window.__QUILLMERE__.invoke;
  const db = 'sqlite:quillmere.db';
  const start = performance.now();
  const rows = await invoke('plugin:sql|select', {
    db,
    query: 'SELECT id, title, content, order_index FROM chapters WHERE novel_id = $1 ORDER BY order_index ASC, id ASC',
    values: [novelId],
  });
  return { ms: performance.now() - start, rows: rows.length };
}

function watchLongTasks() {
  window.__longest = 0;
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries()) window.__longest = Math.max(window.__longest, entry.duration);
  }).observe({ type: 'longtask', buffered: false });
}

async function exportOnce(page, cdp, format) {
  await page.getByTestId('novel-card').first().hover();
  await page.getByTestId('novel-card').first().getByRole('button', { name: 'Acciones' }).click();
  await page.getByRole('menuitem', { name: 'Exportar' }).click();
  const dialog = page.getByRole('dialog', { name: 'Exportar Obra' });
  await dialog.getByRole('radio', { name: format }).click();
  await page.waitForTimeout(300);
  await cdp.send('HeapProfiler.collectGarbage');
  await page.evaluate(() => (window.__longest = 0));
  let peak = 0;
  let sampling = true;
  const sampler = (async () => {
    while (sampling) {
      const { usedSize } = await cdp.send('Runtime.getHeapUsage');
      peak = Math.max(peak, usedSize);
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
  })();
  const start = performance.now();
  const [download] = await Promise.all([
    page.waitForEvent('download', { timeout: 300_000 }),
    dialog.getByRole('button', { name: 'Comenzar Exportación' }).click(),
  ]);
  const ms = performance.now() - start;
  await download.path();
  sampling = false;
  await sampler;
  await dialog.waitFor({ state: 'detached', timeout: 30_000 });
  const longest = await page.evaluate(() => window.__longest);
  return { ms, peak, longest };
}

const host = await startTestHost({ binary: testHost });
let browser;
try {
  browser = await launchChromium();
  const { page, context } = browser;
  await page.setViewportSize({ width: 1280, height: 900 });
  await context.route(
    (url) => !['127.0.0.1', 'localhost'].includes(url.hostname),
    (route) =>
      route.request().url().includes('/releases/latest')
        ? route.fulfill({ status: 200, contentType: 'application/json', body: '{"tag_name":"v1.0.3"}' })
        : route.abort('blockedbyclient'),
  );
  await page.goto(new URL('/novelas', host.url).href);
  await page.getByRole('heading', { level: 1, name: 'Mis Novelas' }).waitFor();
  const novelId = await page.evaluate(seed, { chapters: CHAPTERS, words: WORDS });
  await page.goto(new URL('/novelas', host.url).href);
  await page.getByTestId('novel-card').first().waitFor();
  await page.evaluate(watchLongTasks);
  const cdp = await context.newCDPSession(page);

  const query = await page.evaluate(timedQuery, novelId);
  const results = [];
  for (const [label, format] of FORMATS) results.push([label, await exportOnce(page, cdp, format)]);

  const mib = (bytes) => `${(bytes / 1048576).toFixed(0)} MiB`.padStart(9);
  const s = (ms) => `${(ms / 1000).toFixed(2)} s`.padStart(9);
  console.log(`novel of ${CHAPTERS} chapters x ${WORDS} words, headless Chromium through the test host`);
  console.log(`chapter query alone (${query.rows} rows)${s(query.ms)}`);
  console.log('format   click to download   ratio to query   peak JS heap   longest task');
  for (const [label, r] of results) {
    console.log(
      `${label.padEnd(9)}${s(r.ms).padStart(18)}${(r.ms / query.ms).toFixed(1).padStart(17)}${mib(r.peak).padStart(15)}${s(r.longest).padStart(15)}`,
    );
  }
} finally {
  await browser?.close();
  await host.stop();
}
