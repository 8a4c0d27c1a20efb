// Export cost with a large novel: 300 chapters of 5,000 words each (1.5 million words), in
// headless Chromium against the loopback test host and, with --window, in the real window
// (quillmere-windowtest, on the display in DISPLAY). For each format it prints
//   - the time from the click on "Comenzar Exportación" until the dialog closes (the file handed
//     over; in the real window, written: the page waits for the host's word),
//   - the ratio of that time to the baseline: reading all the novel's chapters through the bridge
//     in the same page, measured again just before each export, and
//   - the longest gap between two frames of the page during the export (100 ms or less keeps
//     the page answering);
//   - a novel of one 50-word chapter as PDF: the first export of the page load and the median of
//     the next ones, beside its floor, a bare one-page jsPDF document made in the same page.
// Nothing is asserted.
//   node bench/export.mjs [--window] [--formats TXT,MD,EPUB,DOCX,PDF] [build-dir, default build]
import { spawn } from 'node:child_process';
import { existsSync } from 'node:fs';
import { mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { launchChromium } from '../tests/e2e/support/chromium.mjs';
import { repoRoot, startTestHost } from '../tests/e2e/support/host-process.mjs';

const args = process.argv.slice(2);
const inWindow = args.includes('--window');
const formatsAt = args.indexOf('--formats');
const chosen = formatsAt >= 0 ? args[formatsAt + 1].split(',') : ['TXT', 'MD', 'EPUB', 'DOCX', 'PDF'];
const rest = args.filter((a, i) => !a.startsWith('--') && i !== formatsAt + 1);
const buildDir = path.resolve(repoRoot, rest[0] ?? 'build');

const CHAPTERS = 300;
const WORDS = 5000;
const TILES = { PDF: 'PDF', DOCX: 'Word', EPUB: 'E-Book', TXT: 'Texto', MD: 'Markdown' };
const formats = chosen.map((label) => [label, TILES[label]]);

// Runs in the page: the novel, written through the bridge once the application has laid out the database.
async function seed({ title, chapters, words }) {
  const invoke = window.__QUILLMERE__.invoke;
  const db = 'sqlite:quillmere.db';
  const execute = (query, values = []) => invoke('plugin:sql|execute', { db, query, values });
  await invoke('plugin:sql|load', { db });
  for (let i = 0; i < 300; i++) {
    const query = "SELECT count(*) AS n FROM sqlite_master WHERE name = 'chapters'";
    if ((await invoke('plugin:sql|select', { db, query, values: [] }))[0].n === 1) break;
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  const [, id] = await execute("INSERT INTO novels (title, description) VALUES ($1, 'Para medir')", [title]);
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

// Runs in the library page: each export through the dialog, each after a fresh baseline read;
// then the short novel's PDF.
async function runExports({ formats }) {
  const invoke = window.__QUILLMERE__.invoke;
  const db = 'sqlite:quillmere.db';
  const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
  const find = async (test, seconds = 60) => {
    for (let i = 0; i < seconds * 20; i++) {
      const found = test();
      if (found) return found;
      await sleep(50);
    }
    throw new Error('not found: ' + test);
  };
  const button = (root, label) =>
    [...root.querySelectorAll('button')].find(
      (b) => b.textContent.trim() === label || b.getAttribute('aria-label') === label,
    );
  const dialogNow = () => document.querySelector('[role="dialog"][aria-label="Exportar Obra"]');
  const card = (title) =>
    [...document.querySelectorAll('[data-testid="novel-card"]')].find((c) =>
      [...c.querySelectorAll('h1, h2, h3, h4')].some((h) => h.textContent.trim() === title),
    );
  const openDialog = async (title, tile) => {
    (await find(() => button(card(title) ?? document.createElement('div'), 'Acciones'))).click();
    (await find(() => button(document, 'Exportar'))).click();
    const dialog = await find(dialogNow);
    [...dialog.querySelectorAll('[role="radio"]')].find((r) => r.textContent.trim().startsWith(tile)).click();
    await sleep(500);
    return dialog;
  };
  const novelId = (
    await invoke('plugin:sql|select', { db, query: "SELECT id FROM novels WHERE title = 'Novela grande'", values: [] })
  )[0].id;
  const readAll = async () => {
    const start = performance.now();
    const rows = await invoke('plugin:sql|select', {
      db,
      query:
        'SELECT id, title, content, order_index FROM chapters WHERE novel_id = $1 ORDER BY order_index ASC, id ASC',
      values: [novelId],
    });
    return { ms: performance.now() - start, bytes: rows.reduce((sum, row) => sum + row.content.length, 0) };
  };
  const results = [];
  for (const [label, tile] of formats) {
    const baseline = await readAll();
    const dialog = await openDialog('Novela grande', tile);
    let longestGap = 0;
    let last = performance.now();
    let watching = true;
    const frame = (now) => {
      longestGap = Math.max(longestGap, now - last);
      last = now;
      if (watching) requestAnimationFrame(frame);
    };
    requestAnimationFrame(frame);
    const start = performance.now();
    button(dialog, 'Comenzar Exportación').click();
    await find(() => !dialogNow(), 900);
    const ms = performance.now() - start;
    watching = false;
    results.push({ label, ms, baseline: baseline.ms, bytes: baseline.bytes, longestGap });
    await sleep(1000);
  }
  const short = [];
  for (let i = 0; i < 6; i++) {
    const dialog = await openDialog('Novela breve', 'PDF');
    const start = performance.now();
    button(dialog, 'Comenzar Exportación').click();
    await find(() => !dialogNow(), 120);
    short.push(performance.now() - start);
    await sleep(300);
  }
  return { results, short };
}

// Runs in a page with jsPDF loaded: one page with one line, to a blob, six times.
function bareJsPdf() {
  const floors = [];
  for (let i = 0; i < 6; i++) {
    const start = performance.now();
    const doc = new window.jspdf.jsPDF({ unit: 'mm', format: 'letter' });
    doc.text('Capítulo 1', 20, 35);
    doc.output('blob');
    floors.push(performance.now() - start);
  }
  return floors;
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

function print(where, { results, short, floors }) {
  const s = (ms) => `${(ms / 1000).toFixed(2)} s`.padStart(9);
  const mb = (results[0]?.bytes ?? 0) / 1e6;
  console.log(`novel of ${CHAPTERS} chapters x ${WORDS} words (${mb.toFixed(1)} MB of chapter HTML), ${where}`);
  console.log('format    export   baseline (chapters read)   ratio   longest frame gap');
  for (const r of results) {
    console.log(
      `${r.label.padEnd(6)}${s(r.ms)}${s(r.baseline).padStart(18)}${(r.ms / r.baseline).toFixed(2).padStart(16)}${`${r.longestGap.toFixed(0)} ms`.padStart(20)}`,
    );
  }
  console.log('novel of one 50-word chapter as PDF, click until the dialog closes');
  console.log(`  first export of the page load         ${s(short[0])}`);
  console.log(`  next exports (median of ${short.length - 1})          ${s(median(short.slice(1)))}`);
  const ms = (value) => `${value.toFixed(1)} ms`;
  console.log(
    `  floor: bare one-page jsPDF document   ${ms(median(floors.slice(1))).padStart(9)} (first ${ms(floors[0])})`,
  );
}

const JSPDF = path.join(repoRoot, 'node_modules/jspdf/dist/jspdf.umd.min.js');

async function inTestHost() {
  const testHost = process.env.QM_TESTHOST || path.join(buildDir, 'quillmere-testhost');
  if (!existsSync(testHost)) throw new Error(`no ${testHost}: build the target quillmere-testhost first`);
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
    await page.goto(new URL('/novelas', host.url).href);
    await page.getByRole('heading', { level: 1, name: 'Mis Novelas' }).waitFor();
    await page.evaluate(seed, { title: 'Novela grande', chapters: CHAPTERS, words: WORDS });
    await page.evaluate(seed, { title: 'Novela breve', chapters: 1, words: 50 });
    await page.goto(new URL('/novelas', host.url).href);
    await page.getByTestId('novel-card').first().waitFor();
    const measured = await page.evaluate(runExports, { formats });
    const blank = await context.newPage();
    await blank.addScriptTag({ path: JSPDF });
    const floors = await blank.evaluate(bareJsPdf);
    await blank.close();
    print('headless Chromium through the test host', { ...measured, floors });
  } finally {
    await browser?.close();
    await host.stop();
  }
}

async function inWindowTest() {
  const app = path.join(buildDir, 'quillmere-windowtest');
  if (!existsSync(app)) throw new Error(`no ${app}: build the target quillmere-windowtest first`);
  if (!process.env.DISPLAY) throw new Error('no DISPLAY: start an X server (Xvfb) for the real window');
  const home = await mkdtemp(path.join(tmpdir(), 'qm-export-bench-'));
  try {
    const first = `const seed = ${seed};
      const id = await seed(${JSON.stringify({ title: 'Novela grande', chapters: CHAPTERS, words: WORDS })});
      await seed(${JSON.stringify({ title: 'Novela breve', chapters: 1, words: 50 })});
      location.href = '/novelas';
      return id;`;
    // jsPDF's own script runs first in the same script: the page allows no script made from text.
    const second = `${await readFile(JSPDF, 'utf8')};
      const measured = await (${runExports})(${JSON.stringify({ formats })});
      return JSON.stringify({ ...measured, floors: (${bareJsPdf})() });`;
    await writeFile(path.join(home, 'seed.js'), first);
    await writeFile(path.join(home, 'run.js'), second);
    const env = {
      ...process.env,
      HOME: home,
      XDG_DATA_HOME: `${home}/data`,
      XDG_CACHE_HOME: `${home}/cache`,
      XDG_CONFIG_HOME: `${home}/config`,
    };
    const child = spawn(app, ['--eval', `${home}/seed.js`, '--eval', `${home}/run.js`], { env });
    let out = '';
    const result = await new Promise((resolve, reject) => {
      child.stdout.on('data', (chunk) => {
        out += chunk;
        const line = out.split('\n').find((l) => l.startsWith('eval: "{'));
        if (line) resolve(JSON.parse(JSON.parse(line.slice(6))));
        if (/^eval error/m.test(out)) reject(new Error(out));
      });
      child.once('exit', (code) => reject(new Error(`the window ended with ${code}: ${out}`)));
    });
    child.kill('SIGTERM');
    print('the real window (WebKitGTK)', result);
  } finally {
    await rm(home, { recursive: true, force: true });
  }
}

await (inWindow ? inWindowTest() : inTestHost());
