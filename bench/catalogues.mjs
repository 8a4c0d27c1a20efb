// Items and factions sections in headless Chromium through the loopback test host, for a world of
// 2,000 items and 300 factions in one novel:
//   - show each grid: from the click on the hub card until its first screen of cards is drawn (a
//     long grid draws only the rows near the screen), and from a scroll to the end until its last
//     card is drawn;
//   - each search keystroke: from the keystroke until the grid is drawn again (median, p95);
//   - one arsenal link: from the click on an offered item until it shows among the faction's
//     resources (the item's row read again and written, then the page's eight lists read again);
// each beside the bare saga-scope select of the same rows in the same run.
// Prints the figures; asserts nothing.
//   node bench/catalogues.mjs [build-dir, default build]
// Needs built pages (npm run build) inside the test host (target quillmere-testhost).
import { existsSync } from 'node:fs';
import path from 'node:path';
import { repoRoot } from '../tests/e2e/support/host-process.mjs';
import { DB, fmt, gridShown, invoke, lastCardReached, percentile, sql, typedText, withBenchPage } from './figures.mjs';

const buildDir = path.resolve(repoRoot, process.argv[2] ?? 'build');
const ITEMS = 2000;
const FACTIONS = 300;
const rounds = 5;
const testHost = process.env.QM_TESTHOST || path.join(buildDir, 'quillmere-testhost');
if (!existsSync(testHost)) {
  console.error(`no ${testHost}: build the target quillmere-testhost first`);
  process.exit(1);
}

const TYPES = ['Arma', 'Armadura', 'Reliquia', 'Poción', 'Tecnología'];
const itemMetadata = (i) =>
  JSON.stringify({
    properties: { material: 'Acero', quantity: '1', owner_ids: [i % 7] },
    abilities: [{ id: i, name: `Habilidad ${i}`, effect: 'Efecto. '.repeat(20) }],
    lore: { creator: 'Forja', age: '', original_location: '', legends: 'Se dice que... '.repeat(30) },
  });

/** Clicks and resolves with the time until the section has drawn its first screen of cards. */
async function timeGrid(page, click, total) {
  const start = await page.evaluate(() => performance.now());
  await click();
  return gridShown(page, start, { total });
}

/** Types the text into the search field one key at a time, timing each key until the next frame is drawn. */
const timeKeystrokes = (page, text) =>
  page.evaluate(async (typed) => {
    const field = document.querySelector('input[type="search"]');
    const setValue = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set;
    const frame = () => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
    const times = [];
    for (let i = 1; i <= typed.length; i++) {
      const start = performance.now();
      setValue.call(field, typed.slice(0, i));
      field.dispatchEvent(new Event('input', { bubbles: true }));
      await frame();
      times.push(performance.now() - start);
    }
    setValue.call(field, '');
    field.dispatchEvent(new Event('input', { bubbles: true }));
    return times;
  }, text);

/** The bare saga-scope select of a table's rows for the novel, timed in the page. */
const bareSelect = (page, table, novelId) =>
  page.evaluate(
    async ([db, query, id]) => {
      const start = performance.now();
      await window.__QUILLMERE__.invoke('plugin:sql|select', { db, query, values: [id] });
      return performance.now() - start;
    },
    [
      DB,
      `SELECT * FROM ${table} WHERE novel_id IN ($1) OR EXISTS (SELECT 1 FROM json_each(CASE WHEN json_valid(secondary_novels) THEN secondary_novels ELSE '[]' END) WHERE value IN ($1)) ORDER BY name ASC`,
      novelId,
    ],
  );

async function main() {
  await withBenchPage(testHost, async (page, host) => {
    const [, novelId] = await sql(page, 'INSERT INTO novels (title, saga) VALUES ($1, $2)', ['Tomo', 'Saga']);
    const statements = [];
    for (let i = 0; i < ITEMS; i++) {
      statements.push({
        query: 'INSERT INTO items (novel_id, name, type, rarity, metadata) VALUES ($1, $2, $3, $4, $5)',
        values: [novelId, `Objeto ${String(i).padStart(4, '0')}`, TYPES[i % TYPES.length], 'Raro', itemMetadata(i)],
      });
    }
    for (let i = 0; i < FACTIONS; i++) {
      statements.push({
        query: 'INSERT INTO factions (novel_id, name, type, metadata) VALUES ($1, $2, $3, $4)',
        values: [novelId, `Facción ${String(i).padStart(3, '0')}`, 'Gremio', '{"power":{"military":7}}'],
      });
    }
    await invoke(page, 'plugin:sql|execute_batch', { db: DB, statements });

    await page.goto(new URL('/worldbuilding', host.url).href);
    await page.getByTestId('world-card').first().click();
    const module = (label) => page.getByTestId('world-module').filter({ hasText: label });
    const grids = { items: [], factions: [] };
    const ends = { items: [], factions: [] };
    const bare = { items: [], factions: [] };
    for (let r = 0; r < rounds; r++) {
      for (const [key, label, count, table, last] of [
        ['items', 'Objetos y Artefactos', ITEMS, 'items', `Objeto ${ITEMS - 1}`],
        ['factions', 'Facciones y Organizaciones', FACTIONS, 'factions', `Facción ${FACTIONS - 1}`],
      ]) {
        await module(label).waitFor();
        grids[key].push(await timeGrid(page, () => module(label).click(), count));
        ends[key].push(await lastCardReached(page, last));
        bare[key].push(await bareSelect(page, table, novelId));
        await page.getByRole('button', { name: 'Volver' }).click();
      }
    }

    const keys = { items: [], factions: [] };
    for (const [key, label, count] of [
      ['items', 'Objetos y Artefactos', ITEMS],
      ['factions', 'Facciones y Organizaciones', FACTIONS],
    ]) {
      await timeGrid(page, () => module(label).click(), count);
      for (let r = 0; r < rounds; r++) keys[key].push(...(await timeKeystrokes(page, typedText(12))));
      if (key === 'items') await page.getByRole('button', { name: 'Volver' }).click();
    }

    // The arsenal: one link per round, each from a faction sheet that stays open.
    await page.getByTestId('entry-card').first().click();
    const sheet = page.getByRole('dialog', { name: 'Ficha de Facción' });
    await sheet.getByRole('button', { name: 'Arsenal / Recursos' }).click();
    const offered = sheet.getByRole('region', { name: 'Vincular Nuevos Recursos' }).getByRole('button');
    const assigned = sheet.getByRole('region', { name: 'Recursos Asignados' });
    const links = [];
    const bareItems = [];
    for (let r = 0; r < rounds; r++) {
      const name = (await offered.first().textContent())?.replace(/(Arma|Armadura|Reliquia|Poción|Tecnología)$/, '');
      const start = performance.now();
      await offered.first().click();
      await assigned.getByText(name, { exact: true }).waitFor();
      links.push(performance.now() - start);
      bareItems.push(await bareSelect(page, 'items', novelId));
    }
    console.log(`Catalogues: ${ITEMS} items and ${FACTIONS} factions in one novel (only cards near the screen drawn)`);
    const median = (values) => fmt(percentile(values, 50));
    for (const key of ['items', 'factions']) {
      console.log(
        `  ${key.padEnd(8)} grid (card click -> first screen)     median ${median(grids[key])}   (goal within 1 s)`,
      );
      console.log(`  ${key.padEnd(8)} scroll to the end -> last card      median ${median(ends[key])}`);
      console.log(`  ${key.padEnd(8)} bare saga-scope select              median ${median(bare[key])}`);
      console.log(
        `  ${key.padEnd(8)} search keystroke -> frame           median ${median(keys[key])}   p95 ${fmt(percentile(keys[key], 95))}   (goal under 50 ms)`,
      );
    }
    console.log(`  arsenal link (click -> shown among the resources)  median ${median(links)}   (goal within 1 s)`);
    console.log(`  bare saga-scope select of the items                median ${median(bareItems)}`);
  });
}

await main();
