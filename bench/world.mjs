// World cost in headless Chromium through the loopback test host, for a world of 5 novels holding
// 2,000 entries over the eight saga tables (metadata of a few KB each, one entry in ten with a
// ~150 KB picture data URL in its row):
//   - open: from the click on the world card until the hub is drawn, and until the eight lists
//     have arrived, with the bytes of the reply;
//   - unlink and link one novel: from the click on its box until every row of the world has been
//     rewritten (one batch), and until the lists have been read again;
// beside the eight reads of whole rows alone, sent together and one by one, in the same run.
// Prints the figures; asserts nothing.
//   node bench/world.mjs [build-dir, default build] [entries, default 2000] [pictures, default entries / 10]
// Needs built pages (npm run build) inside the test host (target quillmere-testhost).
import { existsSync } from 'node:fs';
import path from 'node:path';
import { repoRoot } from '../tests/e2e/support/host-process.mjs';
import { DB, fmt, invoke, percentile, pictureDataUrl, sql, withBenchPage } from './figures.mjs';

const buildDir = path.resolve(repoRoot, process.argv[2] ?? 'build');
const entries = Number(process.argv[3] ?? 2000);
const pictures = Number(process.argv[4] ?? Math.round(entries / 10));
const rounds = 5;
const testHost = process.env.QM_TESTHOST || path.join(buildDir, 'quillmere-testhost');
if (!existsSync(testHost)) {
  console.error(`no ${testHost}: build the target quillmere-testhost first`);
  process.exit(1);
}

const TABLES = [
  ['locations', 'name'],
  ['items', 'name'],
  ['factions', 'name'],
  ['magic_systems', 'name'],
  ['cultures', 'name'],
  ['timeline_events', 'title'],
  ['bestiary_flora', 'name'],
  ['characters', 'name'],
];

const metadata = (i) =>
  JSON.stringify({
    lore: { history: `Crónica ${i}. `.repeat(120), myths: 'Se dice que... '.repeat(40) },
    customAttributes: Array.from({ length: 12 }, (_, k) => ({
      id: `attr_${k}`,
      name: `Campo ${k}`,
      value: `Valor ${k}`,
    })),
  });

// Every SQL command the page sends, with the time (in this process) its reply had arrived and the
// reply's size.
function recordCommands(page) {
  const log = [];
  page.on('requestfinished', async (request) => {
    const cmd = decodeURIComponent(request.url().split('/').pop() ?? '');
    if (!cmd.startsWith('plugin:sql|')) return;
    const end = performance.now();
    // The size the network layer counted: a large reply's body is not kept for reading.
    const sizes = await request.sizes().catch(() => null);
    log.push({ cmd, end, bytes: sizes?.responseBodySize ?? 0 });
  });
  return log;
}

/** Clicks and resolves with the time until the first command of that kind after the click was answered. */
async function timeUntil(log, click, cmd) {
  log.length = 0;
  const start = performance.now();
  await click();
  for (;;) {
    const entry = log.find((e) => e.cmd === cmd);
    if (entry) return { ms: entry.end - start, bytes: entry.bytes, start };
    await new Promise((resolve) => setTimeout(resolve, 2));
  }
}

/** Waits for the next command of that kind in the log; returns when it was answered. */
async function nextCommand(log, cmd, after = 0) {
  for (;;) {
    const entry = log.filter((e) => e.cmd === cmd)[after];
    if (entry) return entry.end;
    await new Promise((resolve) => setTimeout(resolve, 2));
  }
}

async function main() {
  const picture = pictureDataUrl();
  const every = pictures > 0 ? Math.floor(entries / pictures) : Infinity;
  await withBenchPage(testHost, async (page, host) => {
    const novelIds = [];
    for (let n = 0; n < 5; n++) {
      const [, id] = await sql(page, 'INSERT INTO novels (title, saga) VALUES ($1, $2)', [
        `Tomo ${n + 1}`,
        'Saga de prueba',
      ]);
      novelIds.push(id);
    }
    const statements = [];
    for (let i = 0; i < entries; i++) {
      const [table, name] = TABLES[i % TABLES.length];
      const owner = novelIds[i % novelIds.length];
      const linked = novelIds.filter((id) => id !== owner).slice(0, 2);
      statements.push({
        query: `INSERT INTO ${table} (novel_id, ${name}, metadata, secondary_novels, image) VALUES ($1, $2, $3, $4, $5)`,
        values: [
          owner,
          `Entrada ${i}`,
          metadata(i),
          JSON.stringify(linked),
          Math.floor(i / TABLES.length) % every === 0 ? picture : null,
        ],
      });
    }
    await invoke(page, 'plugin:sql|execute_batch', { db: DB, statements });

    const log = recordCommands(page);
    await page.goto(new URL('/worldbuilding', host.url).href);
    const card = page.getByTestId('world-card').first();
    await card.waitFor();

    const opens = [];
    const hubs = [];
    let bytes = 0;
    for (let r = 0; r < rounds; r++) {
      let hubAt = 0;
      const opened = await timeUntil(
        log,
        async () => {
          await card.click();
          await page.getByTestId('world-module').last().waitFor();
          hubAt = performance.now();
        },
        'plugin:sql|select_batch',
      );
      opens.push(opened.ms);
      hubs.push(hubAt - opened.start);
      bytes = opened.bytes;
      await page.getByRole('button', { name: 'VOLVER' }).click();
      await card.waitFor();
    }
    await timeUntil(log, () => card.click(), 'plugin:sql|select_batch');
    const tile = page.getByTestId('novel-link').filter({ hasText: 'Tomo 3' });
    const unlinks = [];
    const links = [];
    const reloads = [];
    for (let r = 0; r < rounds; r++) {
      for (const list of [unlinks, links]) {
        const written = await timeUntil(log, () => tile.click(), 'plugin:sql|execute_batch');
        list.push(written.ms);
        // The toggle reads the owned rows (one select batch), writes, then reads the lists again.
        reloads.push((await nextCommand(log, 'plugin:sql|select_batch', 1)) - written.start);
      }
    }

    const placeholders = novelIds.map((_, i) => `$${i + 1}`).join(',');
    const scope = (table) => ({
      query: `SELECT * FROM ${table} WHERE novel_id IN (${placeholders}) OR EXISTS (SELECT 1 FROM json_each(CASE WHEN json_valid(secondary_novels) THEN secondary_novels ELSE '[]' END) WHERE value IN (${placeholders}))`,
      values: novelIds,
    });
    const together = [];
    const apart = [];
    const wholeBytes = await page.evaluate(
      async ([db, sent]) =>
        JSON.stringify(await window.__QUILLMERE__.invoke('plugin:sql|select_batch', { db, statements: sent })).length,
      [DB, TABLES.map(([table]) => scope(table))],
    );
    for (let r = 0; r < rounds; r++) {
      together.push(
        await page.evaluate(
          async ([db, sent]) => {
            const start = performance.now();
            await window.__QUILLMERE__.invoke('plugin:sql|select_batch', { db, statements: sent });
            return performance.now() - start;
          },
          [DB, TABLES.map(([table]) => scope(table))],
        ),
      );
      apart.push(
        await page.evaluate(
          async ([db, sent]) => {
            const start = performance.now();
            await Promise.all(sent.map((s) => window.__QUILLMERE__.invoke('plugin:sql|select', { db, ...s })));
            return performance.now() - start;
          },
          [DB, TABLES.map(([table]) => scope(table))],
        ),
      );
    }

    const median = (values) => fmt(percentile(values, 50));
    console.log(
      `World of 5 novels, ${entries} entries over the eight tables (metadata ~${metadata(0).length} bytes each, ` +
        `${Math.min(pictures, entries)} with a ${(picture.length / 1024).toFixed(0)} KB picture)`,
    );
    console.log(`  open the world (card click -> hub drawn)      median ${median(hubs)}`);
    console.log(
      `  open the world (card click -> eight lists)   median ${median(opens)}   ${(bytes / 1e6).toFixed(2)} MB pulled`,
    );
    console.log(
      `  the eight reads of whole rows, together     median ${median(together)}   ${(wholeBytes / 1e6).toFixed(2)} MB`,
    );
    console.log(`  the eight reads of whole rows, one each     median ${median(apart)}`);
    console.log(`  unlink one novel (click -> rows rewritten)   median ${median(unlinks)}   (goal under 1 s)`);
    console.log(`  link one novel (click -> rows rewritten)     median ${median(links)}   (goal under 1 s)`);
    console.log(`  toggle click -> lists read again             median ${median(reloads)}`);
  });
}

await main();
