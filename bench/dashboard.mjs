// Dashboard load cost with a large library: 50 novels (one with 300 chapters of 5,000 words),
// 2,000 characters and 2,000 locations, each location with a 100 KB picture in its row. In
// headless Chromium against the loopback test host it prints
//   - the time from navigation to the shown dashboard, median of several runs, and
//   - the bytes the page pulls over the bridge (reply bodies of the host commands),
// for an empty library and for the large one, measured in the same run, and beside them what the
// seven whole-table lists of the character sheet would pull if the dashboard read them up front.
//   node bench/dashboard.mjs [build-dir, default build] [runs, default 5]
import { existsSync } from 'node:fs';
import path from 'node:path';
import { launchChromium } from '../tests/e2e/support/chromium.mjs';
import { repoRoot, startTestHost } from '../tests/e2e/support/host-process.mjs';
import { bridgeCounter, keepOffTheNetwork, median } from './pageBridge.mjs';

const buildDir = path.resolve(repoRoot, process.argv[2] ?? 'build');
const runs = Number(process.argv[3] ?? 5);
const testHost = process.env.QM_TESTHOST || path.join(buildDir, 'quillmere-testhost');
if (!existsSync(testHost)) {
  console.error(`no ${testHost}: build the target quillmere-testhost first`);
  process.exit(1);
}

const FIXTURE = { novels: 50, chapters: 300, words: 5000, characters: 2000, locations: 2000, pictureBytes: 100 * 1024 };

// Runs in the page: the fixture, written through the bridge once the application has laid out the database.
async function seed({ novels, chapters, words, characters, locations, pictureBytes }) {
  const invoke = window.__QUILLMERE__.invoke;
  const db = 'sqlite:quillmere.db';
  const execute = (query, values = []) => invoke('plugin:sql|execute', { db, query, values });
  await invoke('plugin:sql|load', { db });
  const ids = [];
  for (let i = 1; i <= novels; i++) {
    const [, id] = await execute('INSERT INTO novels (title, categories, saga) VALUES ($1, $2, $3)', [
      `Novela ${i}`,
      '["Fantasía"]',
      i % 5 === 0 ? 'Saga del Norte' : null,
    ]);
    ids.push(id);
  }
  const sentence = 'La lluvia golpeaba los cristales de la torre mientras Ilvana repasaba el mapa en silencio. ';
  const html = `<p>${sentence.repeat(10).trim()}</p>`.repeat(Math.ceil(words / 140));
  const upTo = (n) => `WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ${n}) `;
  await execute(
    upTo(chapters) +
      "INSERT INTO chapters (novel_id, title, content, characters, order_index, word_count, metadata) SELECT $1, 'Capítulo ' || i, $2, '[]', i, $3, '{}' FROM n",
    [ids[0], html, words],
  );
  await execute(
    upTo(characters) +
      "INSERT INTO characters (novel_id, name, role, description, metadata) SELECT $1 + (i % $2), 'Personaje ' || i, 'secundario', 'Una vida entera', '{}' FROM n",
    [ids[0], novels],
  );
  // Hex of half the size gives a text of the picture's size.
  await execute(
    upTo(locations) +
      "INSERT INTO locations (novel_id, name, image, metadata) SELECT $1 + (i % $2), 'Lugar ' || i, 'data:image/png;base64,' || hex(randomblob($3)), '{}' FROM n",
    [ids[0], novels, pictureBytes / 2],
  );
}

// Runs in the page: selects through the bridge, together, timed, with the size of their replies.
async function timedSelects(queries) {
  const invoke = window.__QUILLMERE__.invoke;
  const db = 'sqlite:quillmere.db';
  await invoke('plugin:sql|load', { db });
  const start = performance.now();
  const replies = await Promise.all(queries.map((query) => invoke('plugin:sql|select', { db, query, values: [] })));
  const ms = performance.now() - start;
  return { ms, bytes: replies.reduce((sum, rows) => sum + new TextEncoder().encode(JSON.stringify(rows)).length, 0) };
}

// The dashboard is shown once its four totals are on the page and the novel cards number `novels`.
async function measure(page, url, novels, bridge) {
  const times = [];
  let totals = { bytes: 0, commands: 0 };
  for (let i = 0; i < runs; i++) {
    bridge.reset();
    const start = performance.now();
    await page.goto(url);
    await page.waitForFunction(
      (n) =>
        document.querySelectorAll('[data-testid=stat-card]').length === 4 &&
        document.querySelectorAll('[data-testid=dashboard-novel]').length === n,
      novels,
      { timeout: 120_000 },
    );
    times.push(performance.now() - start);
    await bridge.settled();
    totals = bridge.totals();
  }
  return { ms: median(times), ...totals };
}

const host = await startTestHost({ binary: testHost });
let browser;
try {
  browser = await launchChromium();
  const { page } = browser;
  await page.setViewportSize({ width: 1440, height: 900 });
  await keepOffTheNetwork(page);
  const bridge = bridgeCounter(page);
  const empty = await measure(page, host.url, 0, bridge);
  await page.evaluate(seed, FIXTURE);
  const large = await measure(page, host.url, 3, bridge);
  const sheetLists = await page.evaluate(
    timedSelects,
    ['novels', 'characters', 'locations', 'factions', 'magic_systems', 'cultures', 'items'].map(
      (t) => `SELECT * FROM ${t}`,
    ),
  );

  const kb = (bytes) => `${(bytes / 1024).toFixed(1)} KiB`.padStart(12);
  const ms = (value) => `${value.toFixed(0)} ms`.padStart(9);
  const line = (label, ...cells) => console.log(label.padEnd(58) + cells.join('  '));
  const f = FIXTURE;
  console.log(
    `fixture: ${f.novels} novels (one with ${f.chapters} chapters of ${f.words} words), ${f.characters} characters, ` +
      `${f.locations} locations with a ${f.pictureBytes / 1024} KiB picture each`,
  );
  console.log(`median of ${runs} navigations; bytes are reply bodies of the host commands`);
  line('dashboard shown, empty library', ms(empty.ms), kb(empty.bytes), `${empty.commands} commands`);
  line('dashboard shown, large library', ms(large.ms), kb(large.bytes), `${large.commands} commands`);
  line('(not read) the seven sheet lists read whole', ms(sheetLists.ms), kb(sheetLists.bytes));
  line('ratio: large / empty bytes', (large.bytes / empty.bytes).toFixed(2));
} finally {
  await browser?.close();
  const status = await host.stop();
  if (status !== 0) console.error(`quillmere-testhost ended with ${status}`);
}
