// Magic systems, cultures and the bestiary in headless Chromium through the loopback test host, for a
// world of 2,000 bestiary entries, 500 cultures and 200 magic systems (each culture practising a few
// systems, each system practised by a few cultures):
//   - each grid: from the click on the hub's card until its first screen of cards is drawn (a long
//     grid draws only the rows near the screen; for the bestiary, until the last drawn card's last
//     danger segment has faded in), and from a scroll to the end until its last card is drawn;
//   - a search keystroke: from the input event to the next painted frame (median, p95);
//   - a culture sheet with 200 magic check boxes and a magic sheet with 500 culture check boxes:
//     from the click on a card to the ticked box of its practice list (opening, tab, tick);
// each beside the bare saga-scope select of the same rows, in the same run.
// Prints the figures; asserts nothing.
//   node bench/magic-cultures-bestiary.mjs [build-dir, default build]
// Needs built pages (npm run build) inside the test host (target quillmere-testhost).
import { existsSync } from 'node:fs';
import path from 'node:path';
import { repoRoot } from '../tests/e2e/support/host-process.mjs';
import { DB, fmt, gridShown, invoke, lastCardReached, percentile, sql, withBenchPage } from './figures.mjs';

const buildDir = path.resolve(repoRoot, process.argv[2] ?? 'build');
const testHost = process.env.QM_TESTHOST || path.join(buildDir, 'quillmere-testhost');
if (!existsSync(testHost)) {
  console.error(`no ${testHost}: build the target quillmere-testhost first`);
  process.exit(1);
}

const COUNTS = { bestiary_flora: 2000, cultures: 500, magic_systems: 200 };
const SECTIONS = [
  ['bestiary_flora', 'Bestiario y Flora', 'Buscar especimen o hábitat...'],
  ['cultures', 'Culturas y Religiones', 'Buscar cultura, dogma o rito...'],
  ['magic_systems', 'Sistemas de Magia', 'Buscar leyes o sistemas...'],
];
const rounds = 5;
const median = (values) => fmt(percentile(values, 50));

function seed(novel) {
  const statements = [];
  const pad = (i) => String(i).padStart(4, '0');
  for (let i = 0; i < COUNTS.magic_systems; i++) {
    const practiced_by = [1, 2, 3].map((k) => ((i * 7 + k) % COUNTS.cultures) + 1);
    statements.push({
      query: 'INSERT INTO magic_systems (novel_id, name, type, metadata) VALUES ($1, $2, $3, $4)',
      values: [
        novel,
        `Sistema ${pad(i)}`,
        'Magia Dura',
        JSON.stringify({ fundamentals: { source: 'Sol', rarity: 'Raro' }, lore: { practiced_by } }),
      ],
    });
  }
  for (let i = 0; i < COUNTS.cultures; i++) {
    const practiced_magic = [1, 2].map((k) => ((i * 3 + k) % COUNTS.magic_systems) + 1);
    statements.push({
      query: 'INSERT INTO cultures (novel_id, name, type, metadata) VALUES ($1, $2, $3, $4)',
      values: [
        novel,
        `Cultura ${pad(i)}`,
        'Religión',
        JSON.stringify({ identity: { language: 'Común' }, beliefs: { gods_entities: 'Dioses', practiced_magic } }),
      ],
    });
  }
  for (let i = 0; i < COUNTS.bestiary_flora; i++) {
    statements.push({
      query: 'INSERT INTO bestiary_flora (novel_id, name, species_type, habitat, metadata) VALUES ($1, $2, $3, $4, $5)',
      values: [
        novel,
        `Especie ${pad(i)}`,
        i % 2 ? 'Planta / Flora' : 'Fiera / Animal',
        '',
        JSON.stringify({ abilities: { threat_score: (i % 100) + 1 }, biology: { lifespan: '20 años' } }),
      ],
    });
  }
  return statements;
}

const LAST = { bestiary_flora: 'Especie 1999', cultures: 'Cultura 0499', magic_systems: 'Sistema 0199' };

/** Time from the click on the hub card until the first screen of cards is drawn (in the bestiary, its bars filled). */
async function showGrid(page, host, label, count, bars) {
  await page.goto(new URL('/worldbuilding', host.url).href);
  await page.getByTestId('world-card').first().click();
  const module = page.getByTestId('world-module').filter({ hasText: label });
  await module.waitFor();
  const start = await page.evaluate(() => performance.now());
  await module.click();
  return gridShown(page, start, { total: count, bars });
}

/** Types a text into the search field one key at a time; the time from each input event to the next frame. */
function keystrokes(page, placeholder, text) {
  return page.evaluate(
    async ([field, typed]) => {
      const input = document.querySelector(`input[placeholder="${field}"]`);
      const setter = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set;
      const times = [];
      for (let i = 1; i <= typed.length; i++) {
        const start = performance.now();
        setter.call(input, typed.slice(0, i));
        input.dispatchEvent(new Event('input', { bubbles: true }));
        await new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
        times.push(performance.now() - start);
      }
      setter.call(input, '');
      input.dispatchEvent(new Event('input', { bubbles: true }));
      return times;
    },
    [placeholder, text],
  );
}

/** From the click on a card to the ticked box of its practice list. */
async function openAndTick(page, cardName, sheetName, tab, boxName) {
  const start = await page.evaluate(() => performance.now());
  await page.getByRole('article', { name: cardName }).click();
  const sheet = page.getByRole('dialog', { name: sheetName });
  await sheet.waitFor();
  const opened = (await page.evaluate(() => performance.now())) - start;
  await sheet.getByRole('button', { name: tab }).click();
  const box = sheet.getByRole('checkbox', { name: boxName, exact: true });
  await box.click();
  await box.isChecked();
  const ticked = (await page.evaluate(() => performance.now())) - start;
  await sheet.getByRole('button', { name: /VOLVER/ }).click();
  await sheet.waitFor({ state: 'detached' });
  return { opened, ticked };
}

async function main() {
  await withBenchPage(testHost, async (page, host) => {
    const [, novel] = await sql(page, 'INSERT INTO novels (title, saga) VALUES ($1, $2)', ['Tomo', 'Saga']);
    await invoke(page, 'plugin:sql|execute_batch', { db: DB, statements: seed(novel) });

    const bare = (table) =>
      page.evaluate(
        async ([db, query, values]) => {
          const start = performance.now();
          await window.__QUILLMERE__.invoke('plugin:sql|select', { db, query, values });
          return performance.now() - start;
        },
        [
          DB,
          `SELECT * FROM ${table} WHERE novel_id IN ($1) OR EXISTS (SELECT 1 FROM json_each(CASE WHEN json_valid(secondary_novels) THEN secondary_novels ELSE '[]' END) WHERE value IN ($1)) ORDER BY name ASC`,
          [novel],
        ],
      );

    console.log('2,000 bestiary entries, 500 cultures and 200 magic systems in one novel');
    for (const [table, label, placeholder] of SECTIONS) {
      const grids = [];
      const ends = [];
      const selects = [];
      let typed = [];
      for (let r = 0; r < rounds; r++) {
        grids.push(await showGrid(page, host, label, COUNTS[table], table === 'bestiary_flora'));
        ends.push(await lastCardReached(page, LAST[table]));
        typed = typed.concat(await keystrokes(page, placeholder, 'ie 01'));
        selects.push(await bare(table));
      }
      console.log(
        `  ${label.padEnd(24)} grid ${median(grids)} (goal under 1 s)   last card by scrolling ${median(ends)}   ` +
          `bare select ${median(selects)}   ` +
          `keystroke median ${median(typed)}, p95 ${fmt(percentile(typed, 95))} (goal under 50 ms)`,
      );
    }

    const sheets = [
      [
        'Culturas y Religiones',
        'Cultura 0000',
        'Ficha de la cultura',
        /Creencias & Valores/,
        'Sistema 0150',
        'magic_systems',
      ],
      [
        'Sistemas de Magia',
        'Sistema 0000',
        'Ficha del sistema de magia',
        /Historia y Saber Arcano/,
        'Cultura 0400',
        'cultures',
      ],
    ];
    for (const [label, card, sheetName, tab, box, listed] of sheets) {
      await showGrid(page, host, label, COUNTS[label === 'Sistemas de Magia' ? 'magic_systems' : 'cultures'], false);
      const opens = [];
      const ticks = [];
      const selects = [];
      for (let r = 0; r < rounds; r++) {
        const { opened, ticked } = await openAndTick(page, card, sheetName, tab, box);
        opens.push(opened);
        ticks.push(ticked);
        selects.push(await bare(listed));
      }
      console.log(
        `  ${sheetName.padEnd(28)} open ${median(opens)} (goal under 300 ms)   open + tab + tick ${median(ticks)}   ` +
          `bare select of the ${COUNTS[listed]} boxes' rows ${median(selects)}`,
      );
    }
  });
}

await main();
