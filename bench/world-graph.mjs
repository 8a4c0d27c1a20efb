// World graph and timeline cost in headless Chromium through the loopback test host:
//   - a world of 500 entries over the six kinds of the graph with 1,000 links: the time from the
//     click on the hub card to the laid-out display (every node drawn), to "Organizar Mapa", and
//     of "Guardar Relaciones" as one batch beside the same statements sent one by one;
//   - 2,000 events with 300 characters as participants: the time of the consistency check alone
//     (in this process, on the page's own module), from the click on the hub card to the shown
//     timeline with its banner (its first screen of entries: a long timeline draws only the entries
//     near the screen), and from a scroll to the end until the last entry is drawn; then the lanes
//     view: from the click on "Multicarril (Beta)" until the "Global" lane has drawn its first
//     screen, from turning the other three lanes on until all four have, the lane cards drawn, and
//     from a scroll to the end until the last card of "Global" is drawn.
// Prints the figures; asserts nothing.
//   node bench/world-graph.mjs [build-dir, default build] [graph | timeline, default both]
// Needs built pages (npm run build) inside the test host (target quillmere-testhost).
import { existsSync, mkdtempSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { rolldown } from 'rolldown';
import { repoRoot } from '../tests/e2e/support/host-process.mjs';
import { DB, fmt, invoke, percentile, sql, withBenchPage } from './figures.mjs';

const buildDir = path.resolve(repoRoot, process.argv[2] ?? 'build');
const part = process.argv[3];
const testHost = process.env.QM_TESTHOST || path.join(buildDir, 'quillmere-testhost');
if (!existsSync(testHost)) {
  console.error(`no ${testHost}: build the target quillmere-testhost first`);
  process.exit(1);
}

const KINDS = [
  ['characters', 'name', 'char'],
  ['locations', 'name', 'loc'],
  ['factions', 'name', 'fac'],
  ['magic_systems', 'name', 'magic'],
  ['timeline_events', 'title', 'time'],
  ['items', 'name', 'item'],
];

/** The page's timeline module, bundled for this process. */
async function timelineModule() {
  const bundle = await rolldown({
    input: path.join(repoRoot, 'ui/world/sections/timeline/timeline.ts'),
    logLevel: 'silent',
  });
  const file = path.join(mkdtempSync(path.join(tmpdir(), 'qm-bench-')), 'timeline.mjs');
  await bundle.write({ file, format: 'esm' });
  return import(file);
}

/** Milliseconds from now until check() holds in the page, polled every animation frame. */
const until = (page, check, arg) =>
  page.evaluate(
    ([source, value]) =>
      new Promise((resolve) => {
        const start = performance.now();
        const test = new Function('arg', `return (${source})(arg)`);
        const poll = () => (test(value) ? resolve(performance.now() - start) : requestAnimationFrame(poll));
        poll();
      }),
    [check.toString(), arg],
  );

async function openHub(page, host) {
  await page.goto(new URL('/worldbuilding', host.url).href);
  await page.getByTestId('world-card').first().click();
  await page.getByText('Conectividad de Proyectos').waitFor();
  await page.waitForTimeout(500);
}

async function graphFigures(page, host) {
  const [, novel] = await sql(page, "INSERT INTO novels (title, saga) VALUES ('Grafo', 'Banco')");
  const ids = [];
  const statements = [];
  for (let i = 0; i < 500; i++) {
    const [table, name, prefix] = KINDS[i % KINDS.length];
    statements.push({
      query: `INSERT INTO ${table} (novel_id, ${name}) VALUES ($1, $2)`,
      values: [novel, `${prefix} ${i}`],
    });
  }
  await invoke(page, 'plugin:sql|execute_batch', { db: DB, statements });
  for (const [table, , prefix] of KINDS) {
    const rows = await invoke(page, 'plugin:sql|select', { db: DB, query: `SELECT id FROM ${table}`, values: [] });
    ids.push(...rows.map((row) => `${prefix}-${row.id}`));
  }
  const links = Array.from({ length: 1000 }, (_, i) => ({
    query: 'INSERT INTO world_relationships (id, novel_id, source, target, label) VALUES (?, ?, ?, ?, ?)',
    values: [`manual-${i}`, novel, ids[(i * 7) % ids.length], ids[(i * 13 + 5) % ids.length], `enlace ${i}`],
  }));
  await invoke(page, 'plugin:sql|execute_batch', { db: DB, statements: links });

  await openHub(page, host);
  const card = page.getByTestId('world-module').filter({ hasText: 'Grafo de Conexiones' });
  const [shown] = await Promise.all([
    until(
      page,
      () =>
        document.querySelectorAll('.react-flow__node').length > 0 &&
        document.querySelector('.react-flow__viewport')?.style.transform !== 'translate(0px, 0px) scale(1)',
    ),
    card.click(),
  ]);

  // The drawn nodes' places, by node id: the layout has been drawn once any of them differs.
  const places = () =>
    JSON.stringify(
      [...document.querySelectorAll('.react-flow__node')].map((node) => [node.dataset.id, node.style.transform]),
    );
  const before = await page.evaluate(places);
  const [organized] = await Promise.all([
    until(page, new Function('was', `return (${places.toString()})() !== was`), before),
    page.getByRole('button', { name: 'Organizar Mapa' }).click(),
  ]);

  console.log(`  (shown ${fmt(shown)}, organized ${fmt(organized)})`);
  const save = page.getByRole('button', { name: 'Guardar Relaciones' });
  const batches = [];
  for (let r = 0; r < 3; r++) {
    const start = performance.now();
    const finished = page.waitForEvent('requestfinished', (request) => request.url().includes('execute_batch'));
    await save.click();
    await finished;
    batches.push(performance.now() - start);
    await page.waitForTimeout(900);
  }
  const oneByOne = await page.evaluate(
    async ([db, novelId, sent]) => {
      const start = performance.now();
      await window.__QUILLMERE__.invoke('plugin:sql|execute', {
        db,
        query: 'DELETE FROM world_relationships WHERE novel_id IN ($1)',
        values: [novelId],
      });
      for (const statement of sent) await window.__QUILLMERE__.invoke('plugin:sql|execute', { db, ...statement });
      return performance.now() - start;
    },
    [DB, novel, links],
  );

  console.log('World graph: 500 entries over six kinds, 1,000 links');
  console.log(`  hub card click -> first laid-out display      ${fmt(shown)}   (goal within 2 s)`);
  console.log(`  "Organizar Mapa" click -> nodes moved          ${fmt(organized)}`);
  console.log(`  "Guardar Relaciones" (one batch)               median ${fmt(percentile(batches, 50))}`);
  console.log(`  the same statements one by one                ${fmt(oneByOne)}`);
}

async function timelineFigures(page, host, timeline) {
  const [, novel] = await sql(page, "INSERT INTO novels (title, saga) VALUES ('Crónica', NULL)");
  const people = Array.from({ length: 300 }, (_, i) => ({
    query: 'INSERT INTO characters (novel_id, name) VALUES ($1, $2)',
    values: [novel, `Persona ${i}`],
  }));
  await invoke(page, 'plugin:sql|execute_batch', { db: DB, statements: people });
  const characters = await invoke(page, 'plugin:sql|select', {
    db: DB,
    query: 'SELECT * FROM characters WHERE novel_id = $1',
    values: [novel],
  });
  const types = ['Nacimiento', 'Batalla', 'Evento Histórico', 'Fallecimiento', 'Tratado / Pacto'];
  const events = Array.from({ length: 2000 }, (_, i) => ({
    query: 'INSERT INTO timeline_events (novel_id, title, type, metadata) VALUES ($1, $2, $3, $4)',
    values: [
      novel,
      `Evento ${i}`,
      types[i % types.length],
      JSON.stringify({
        sort_date: (i * 37) % 1000,
        participants: [characters[i % 300].id, characters[(i * 11) % 300].id, characters[(i * 17) % 300].id],
        // Every third event in the factions' lane, every fourth in the places'.
        factions: i % 3 === 0 ? [1] : [],
        locations: i % 4 === 0 ? [1] : [],
      }),
    ],
  }));
  await invoke(page, 'plugin:sql|execute_batch', { db: DB, statements: events });
  const rows = await invoke(page, 'plugin:sql|select', {
    db: DB,
    query: 'SELECT * FROM timeline_events WHERE novel_id = $1 ORDER BY created_at ASC',
    values: [novel],
  });

  const checks = [];
  let issues = 0;
  for (let r = 0; r < 7; r++) {
    const start = performance.now();
    issues = timeline.checkTimeline(rows, characters).length;
    checks.push(performance.now() - start);
  }

  await page.goto(new URL('/worldbuilding', host.url).href);
  await page.getByTestId('world-card').filter({ hasText: 'Crónica' }).click();
  await page.getByText('Conectividad de Proyectos').waitFor();
  await page.waitForTimeout(500);
  const card = page.getByTestId('world-module').filter({ hasText: 'Cronología e Historia' });
  const [shown] = await Promise.all([
    until(page, () => {
      const entries = document.querySelectorAll('[data-testid="timeline-entry"]');
      const last = entries[entries.length - 1];
      return (
        !!last &&
        (entries.length === 2000 || last.getBoundingClientRect().top > window.innerHeight) &&
        document.body.textContent.includes('Advertencia del Arquitecto')
      );
    }),
    card.click(),
  ]);
  const end = await page.evaluate(async () => {
    const start = performance.now();
    for (;;) {
      window.scrollTo(0, document.documentElement.scrollHeight);
      await new Promise((resolve) => requestAnimationFrame(resolve));
      // The drawn entries carry their place in the list: the last one is the 2,000th.
      if (document.querySelector('[data-index="1999"] [data-testid="timeline-entry"]'))
        return performance.now() - start;
    }
  });

  await page.evaluate(() => window.scrollTo(0, 0));
  const laneFilled = (lanes) =>
    lanes.every((lane) => {
      const cards = document.querySelectorAll(`section[aria-label="${lane}"] article`);
      const last = cards[cards.length - 1];
      return !!last && last.getBoundingClientRect().top > window.innerHeight;
    });
  const [lanesShown] = await Promise.all([
    until(page, new Function('lanes', `return (${laneFilled.toString()})(lanes)`), ['Global']),
    page.getByRole('button', { name: 'Multicarril (Beta)' }).click(),
  ]);
  const others = ['Personajes', 'Facciones', 'Ubicaciones'];
  const allLanes = ['Global', ...others];
  const start = await page.evaluate(() => performance.now());
  for (const lane of others) await page.getByRole('button', { name: lane, exact: true }).click();
  const fourShown = await page.evaluate(
    async ([since, source, lanes]) => {
      const filled = new Function('lanes', `return (${source})(lanes)`);
      while (!filled(lanes)) await new Promise((resolve) => requestAnimationFrame(resolve));
      return performance.now() - since;
    },
    [start, laneFilled.toString(), allLanes],
  );
  const laneCards = await page.evaluate(() => document.querySelectorAll('section[aria-label] article').length);
  const laneEnd = await page.evaluate(async () => {
    const start = performance.now();
    for (;;) {
      window.scrollTo(0, document.documentElement.scrollHeight);
      await new Promise((resolve) => requestAnimationFrame(resolve));
      // Drawn whole, the lane holds all 2,000 cards; drawn by the screen, its cards carry their place.
      const global = document.querySelectorAll('section[aria-label="Global"] article');
      if (global.length === 2000 || document.querySelector('section[aria-label="Global"] [data-index="1999"]'))
        return performance.now() - start;
    }
  });

  console.log('Timeline: 2,000 events, 300 characters as participants');
  console.log(
    `  checkTimeline alone                            median ${fmt(percentile(checks, 50))} (${issues} issues)`,
  );
  console.log(`  hub card click -> timeline and banner shown    ${fmt(shown)}   (goal within 1 s)`);
  console.log(`  scroll to the end -> last entry drawn          ${fmt(end)}`);
  console.log(`  lanes: "Multicarril" click -> "Global" shown   ${fmt(lanesShown)}`);
  console.log(`  lanes: three more lanes on -> all four shown   ${fmt(fourShown)}   (${laneCards} lane cards drawn)`);
  console.log(`  lanes: scroll to the end -> last card drawn    ${fmt(laneEnd)}`);
}

async function main() {
  const timeline = await timelineModule();
  await withBenchPage(testHost, async (page, host) => {
    if (part !== 'timeline') await graphFigures(page, host);
    if (part !== 'graph') await timelineFigures(page, host, timeline);
  });
}

await main();
