// Library and workspace load cost with a large fixture: 50 novels, one of them with 300 chapters
// of 5,000 words each. In headless Chromium against the loopback test host it prints
//   - the time from navigation to the shown library (/novelas with 50 cards) and to the shown
//     workspace of the large novel (300 chapter cards), median of several runs, and
//   - the bytes the page pulls over the bridge for each (reply bodies of the host commands),
// beside a baseline measured in the same run: the same chapter list read whole, texts included
// ("SELECT * FROM chapters ..."), through the same bridge.
//   node bench/library.mjs [build-dir, default build] [runs, default 5]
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

const NOVELS = 50;
const CHAPTERS = 300;
const WORDS = 5000;

// Runs in the page: the fixture, written through the bridge once the application has laid out the database.
async function seed({ novels, chapters, words }) {
  const invoke = window.__QUILLMERE__.invoke;
  const db = 'sqlite:quillmere.db';
  const execute = (query, values = []) => invoke('plugin:sql|execute', { db, query, values });
  await invoke('plugin:sql|load', { db });
  let big = 0;
  for (let i = 1; i <= novels; i++) {
    const [, id] = await execute('INSERT INTO novels (title, description, categories, saga) VALUES ($1, $2, $3, $4)', [
      `Novela ${i}`,
      `Descripción de la novela ${i}`,
      '["Fantasía"]',
      i % 5 === 0 ? 'Saga del Norte' : null,
    ]);
    if (i === 1) big = id;
  }
  const sentence = 'La lluvia golpeaba los cristales de la torre mientras Ilvana repasaba el mapa en silencio. ';
  const perSentence = sentence.trim().split(/\s+/).length;
  const paragraph = `<p>${sentence.repeat(10).trim()}</p>`;
  const html = paragraph.repeat(Math.ceil(words / (perSentence * 10)));
  for (let i = 1; i <= chapters; i++) {
    await execute(
      "INSERT INTO chapters (novel_id, title, content, summary, characters, order_index, word_count, metadata) VALUES ($1, $2, $3, '', '[]', $4, $5, '{}')",
      [big, `Capítulo ${i}`, html, i, words],
    );
  }
  return { big, htmlBytes: html.length };
}

// Runs in the page: one select through the bridge, timed, with the size of its reply.
async function timedSelect({ query, values }) {
  const invoke = window.__QUILLMERE__.invoke;
  const db = 'sqlite:quillmere.db';
  await invoke('plugin:sql|load', { db });
  const start = performance.now();
  const rows = await invoke('plugin:sql|select', { db, query, values });
  return {
    ms: performance.now() - start,
    bytes: new TextEncoder().encode(JSON.stringify(rows)).length,
    rows: rows.length,
  };
}

async function measure(page, address, selector, bridge) {
  const times = [];
  let bytes = 0;
  let commands = 0;
  for (let i = 0; i < runs; i++) {
    bridge.reset();
    const start = performance.now();
    await page.goto(address);
    // A long list draws only the cards near the screen, a short one all of them, in one go either way.
    await page.waitForSelector(selector, { timeout: 60_000 });
    times.push(performance.now() - start);
    await bridge.settled();
    ({ bytes, commands } = bridge.totals());
  }
  return { ms: median(times), bytes, commands };
}

const host = await startTestHost({ binary: testHost });
let browser;
try {
  browser = await launchChromium();
  const { page } = browser;
  await page.setViewportSize({ width: 1440, height: 900 });
  await keepOffTheNetwork(page);
  await page.goto(host.url);
  await page.getByTestId('author-card').getByText('Escritor Anónimo').waitFor();
  const { big, htmlBytes } = await page.evaluate(seed, { novels: NOVELS, chapters: CHAPTERS, words: WORDS });

  const bridge = bridgeCounter(page);
  const library = await measure(page, new URL('/novelas', host.url).href, '[data-testid=novel-card]', bridge);
  const workspace = await measure(
    page,
    new URL(`/novelas/editor?id=${big}`, host.url).href,
    '[data-testid=chapter-card]',
    bridge,
  );
  const whole = await page.evaluate(timedSelect, {
    query: 'SELECT * FROM chapters WHERE novel_id = $1 ORDER BY order_index ASC',
    values: [big],
  });
  const listed = await page.evaluate(timedSelect, {
    query:
      'SELECT id, novel_id, title, summary, objective, location, characters, order_index, word_count, status, metadata, ' +
      'created_at, updated_at, plotting_color, arc_name, tension_level FROM chapters WHERE novel_id = $1 ORDER BY order_index ASC, id ASC',
    values: [big],
  });

  const kb = (bytes) => `${(bytes / 1024).toFixed(1)} KiB`.padStart(12);
  const ms = (value) => `${value.toFixed(0)} ms`.padStart(9);
  const line = (label, ...cells) => console.log(label.padEnd(56) + cells.join('  '));
  console.log(
    `fixture: ${NOVELS} novels; novel ${big} with ${CHAPTERS} chapters of ${WORDS} words (${(htmlBytes / 1024).toFixed(1)} KiB of HTML each)`,
  );
  console.log(`median of ${runs} navigations; bytes are reply bodies of the host commands`);
  line(`/novelas shown (${NOVELS} novels)`, ms(library.ms), kb(library.bytes), `${library.commands} commands`);
  line(
    `workspace shown (${CHAPTERS} chapters)`,
    ms(workspace.ms),
    kb(workspace.bytes),
    `${workspace.commands} commands`,
  );
  line('(baseline) chapter list read whole, texts included', ms(whole.ms), kb(whole.bytes));
  line('chapter list as the workspace reads it', ms(listed.ms), kb(listed.bytes));
  line('ratio: workspace bytes / baseline whole-list bytes', (workspace.bytes / whole.bytes).toFixed(4));
  line('ratio: list read time / baseline whole-list read time', (listed.ms / whole.ms).toFixed(3));
} finally {
  await browser?.close();
  await host.stop();
}
