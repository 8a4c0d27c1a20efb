// Chapter autosave cost, side by side in one run: the UPDATE of a chapter with 50 KB of HTML
//   (a) on raw SQLite in-process and (b) through the dispatch core in-process (both measured by
//       the bench_sql binary), and
//   (c) from a page in headless Chromium through the loopback test host (HTTP bridge, dispatch,
//       SQL service), each call awaited before the next as the autosave does.
// Prints statements per second for each and the ratios b/a and c/a.
//   node bench/bridge.mjs [build-dir, default build] [seconds per run, default 2]
import { execFile } from 'node:child_process';
import { existsSync } from 'node:fs';
import path from 'node:path';
import { promisify } from 'node:util';
import { launchChromium } from '../tests/e2e/support/chromium.mjs';
import { repoRoot, startTestHost } from '../tests/e2e/support/host-process.mjs';

const buildDir = path.resolve(repoRoot, process.argv[2] ?? 'build');
const seconds = Number(process.argv[3] ?? 2);
const benchSql = path.join(buildDir, 'bench_sql');
const testHost = process.env.QM_TESTHOST || path.join(buildDir, 'quillmere-testhost');
for (const binary of [benchSql, testHost]) {
  if (!existsSync(binary)) {
    console.error(`no ${binary}: build the targets bench_sql and quillmere-testhost first`);
    process.exit(1);
  }
}

const UPDATE = 'UPDATE chapters SET content = ?, word_count = ?, updated_at = CURRENT_TIMESTAMP WHERE id = ?';
const HTML_BYTES = 50 * 1024;

function figure(output, label) {
  const match = new RegExp(`^\\(${label}\\)[^\\n]*?([\\d.]+) statements/s`, 'm').exec(output);
  if (!match) throw new Error(`bench_sql printed no figure (${label}):\n${output}`);
  return Number(match[1]);
}

async function inProcess() {
  const { stdout } = await promisify(execFile)(benchSql, [String(seconds)], { maxBuffer: 1 << 20 });
  return { raw: figure(stdout, 'a'), dispatched: figure(stdout, 'b') };
}

// Runs in the page: the same statement and text as bench_sql, through window.__QUILLMERE__, on a
// chapter of the page's own schema (the page lays it out at start-up; this waits for it).
async function pageLoop({ seconds, update, htmlBytes }) {
  const invoke = window.__QUILLMERE__.invoke;
  const db = 'sqlite:quillmere.db';
  const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
  await invoke('plugin:sql|load', { db });
  const laidOut = "SELECT count(*) AS n FROM sqlite_master WHERE type = 'table' AND name IN ('novels', 'chapters')";
  for (let i = 0; (await invoke('plugin:sql|select', { db, query: laidOut, values: [] }))[0].n < 2; i++) {
    if (i > 200) throw new Error('the page did not lay out its schema');
    await sleep(50);
  }
  const [, novel] = await invoke('plugin:sql|execute', {
    db,
    query: "INSERT INTO novels (title) VALUES ('Banco de pruebas')",
    values: [],
  });
  const [, chapter] = await invoke('plugin:sql|execute', {
    db,
    query: "INSERT INTO chapters (novel_id, title, content, order_index) VALUES ($1, 'Uno', '', 1)",
    values: [novel],
  });
  const paragraph =
    '<p>La lluvia golpeaba los cristales de la torre mientras <em>Ilvana</em> repasaba el mapa, ' +
    'contando en silencio los pasos que la separaban del puerto.</p>\n';
  const base = paragraph.repeat(Math.ceil(htmlBytes / paragraph.length)).slice(0, htmlBytes);
  const words = Math.floor(htmlBytes / 6);
  const step = (i) => {
    const html = base.slice(0, 10) + String.fromCharCode(97 + (i % 26)) + base.slice(11);
    return invoke('plugin:sql|execute', { db, query: update, values: [html, words + (i % 7), chapter] });
  };
  for (let i = 0; i < 20; i++) await step(i);
  let n = 0;
  const start = performance.now();
  const end = start + seconds * 1000;
  while (performance.now() < end) await step(n++);
  return (n * 1000) / (performance.now() - start);
}

async function throughBrowser() {
  const host = await startTestHost({ binary: testHost });
  let browser;
  try {
    browser = await launchChromium();
    await browser.page.goto(host.url);
    await browser.page.waitForFunction(() => '__QUILLMERE__' in window);
    return await browser.page.evaluate(pageLoop, { seconds, update: UPDATE, htmlBytes: HTML_BYTES });
  } finally {
    await browser?.close();
    await host.stop();
  }
}

const { raw, dispatched } = await inProcess();
const bridged = await throughBrowser();
const line = (label, value, unit) =>
  console.log(`${label.padEnd(46)}${value.toFixed(unit ? 1 : 3).padStart(12)}${unit}`);
console.log(`chapter UPDATE with ${HTML_BYTES} bytes of HTML, ${seconds} s per run`);
line('(a) raw SQLite in-process, prepared', raw, ' statements/s');
line('(b) dispatch core in-process', dispatched, ' statements/s');
line('(c) page in Chromium through the test host', bridged, ' statements/s');
line('ratio b/a', dispatched / raw, '');
line('ratio c/a', bridged / raw, '');
