// Locations cost in headless Chromium through the loopback test host, for one novel holding 2,000
// locations with full metadata, 200 of them with a ~150 KB picture data URL:
//   - the list: from the click on the hub card until its first screen of cards is drawn (a long
//     list draws only the rows near the screen), then from a scroll to the end until the last card
//     is drawn;
//   - a search keystroke until the next frame (median and p95);
//   - opening a sheet: from the click on a card until the sheet is drawn;
//   - the list's select as the section reads it (pictures kept in the row left out, each drawn
//     card reads its own) beside the select of whole rows (the page's world data reads those) and
//     the same select without the image column, in the same run: time and bytes.
// Prints the figures; asserts nothing.
//   node bench/locations.mjs [build-dir, default build] [locations, default 2000]
// Needs built pages (npm run build) inside the test host (target quillmere-testhost).
import { existsSync } from 'node:fs';
import path from 'node:path';
import { repoRoot } from '../tests/e2e/support/host-process.mjs';
import {
  DB,
  fmt,
  gridShown,
  invoke,
  lastCardReached,
  percentile,
  pictureDataUrl,
  sql,
  withBenchPage,
} from './figures.mjs';

const buildDir = path.resolve(repoRoot, process.argv[2] ?? 'build');
const count = Number(process.argv[3] ?? 2000);
const withPicture = Math.round(count / 10);
const testHost = process.env.QM_TESTHOST || path.join(buildDir, 'quillmere-testhost');
if (!existsSync(testHost)) {
  console.error(`no ${testHost}: build the target quillmere-testhost first`);
  process.exit(1);
}

const metadata = (i) =>
  JSON.stringify({
    geography: {
      climate: 'Árido, Templado',
      terrain: 'Montañoso',
      gravity: '1.0G (Estándar)',
      atmosphere: 'Respirable',
      resources_radar: { natural: i % 100, safety: 50, tech: 70, population: (i * 7) % 100 },
      sensory: { scent: 'Ozono', sound: 'Viento', colors: 'Ocres y grises', color_hex: '#aa8844' },
      ecosystem: { flora: 'Líquenes', fauna: 'Aves' },
      map_x: (i * 13) % 100,
      map_y: (i * 29) % 100,
    },
    society: { population: 'Humanos', government: 'República', customs: ['Silencio al alba'], illegal_items: [] },
    lore: { historical_context: `Crónica ${i}. `.repeat(60), pois: [], milestones: [] },
    technical: { coordinates: `Sector ${i}` },
    customAttributes: Array.from({ length: 6 }, (_, k) => ({ id: `attr_${k}`, name: `Campo ${k}`, value: `V${k}` })),
    notes: 'Notas del lugar. '.repeat(20),
  });

async function nextFrameAfterKey(page, text) {
  return page.evaluate(async (typed) => {
    const field = document.querySelector('input[type="search"]');
    const setter = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set;
    const start = performance.now();
    setter.call(field, typed);
    field.dispatchEvent(new Event('input', { bubbles: true }));
    await new Promise((resolve) => requestAnimationFrame(() => resolve()));
    return performance.now() - start;
  }, text);
}

async function main() {
  const image = pictureDataUrl();
  await withBenchPage(testHost, async (page, host) => {
    const [, novel] = await sql(page, 'INSERT INTO novels (title, saga) VALUES ($1, $2)', ['Atlas', 'Mapas']);
    const statements = Array.from({ length: count }, (_, i) => ({
      query:
        'INSERT INTO locations (novel_id, name, type, description, image, metadata) VALUES ($1, $2, $3, $4, $5, $6)',
      values: [
        novel,
        `Lugar ${String(i).padStart(4, '0')}`,
        'Ciudad',
        'Un lugar.',
        i < withPicture ? image : '',
        metadata(i),
      ],
    }));
    await invoke(page, 'plugin:sql|execute_batch', { db: DB, statements });

    await page.goto(new URL('/worldbuilding', host.url).href);
    await page.getByTestId('world-card').first().click();
    const hubCard = page.getByTestId('world-module').filter({ hasText: 'Geografía y Ubicaciones' });
    await hubCard.waitFor();
    await page.waitForTimeout(1500);

    const start = await page.evaluate(() => performance.now());
    await hubCard.click();
    const listMs = await gridShown(page, start, { total: count });
    // The first cards all have pictures: each drawn card on the screen reads its own.
    const picturesMs = await page.evaluate(async (since) => {
      for (;;) {
        const onScreen = [...document.querySelectorAll('[data-testid="entry-card"]')].filter(
          (card) => card.getBoundingClientRect().top < window.innerHeight,
        );
        if (onScreen.length > 0 && onScreen.every((card) => card.querySelector('img'))) {
          return performance.now() - since;
        }
        await new Promise((resolve) => requestAnimationFrame(resolve));
      }
    }, start);
    const lastMs = await lastCardReached(page, `Lugar ${String(count - 1).padStart(4, '0')}`);

    const keys = [];
    const typed = 'lugar 01';
    for (let r = 0; r < 3; r++) {
      for (let k = 1; k <= typed.length; k++) keys.push(await nextFrameAfterKey(page, typed.slice(0, k)));
      for (let k = typed.length - 1; k >= 0; k--) keys.push(await nextFrameAfterKey(page, typed.slice(0, k)));
    }

    const opens = [];
    for (let r = 0; r < 5; r++) {
      const t = Date.now();
      await page.getByRole('article').nth(r).click();
      await page.getByRole('dialog', { name: 'Ficha de ubicación' }).waitFor();
      opens.push(Date.now() - t);
      const sheet = page.getByRole('dialog', { name: 'Ficha de ubicación' });
      await sheet.getByRole('button', { name: 'VOLVER' }).click();
      await sheet.waitFor({ state: 'detached' });
    }

    const measure = (columns) =>
      page.evaluate(
        async ([db, query, values]) => {
          const start = performance.now();
          const rows = await window.__QUILLMERE__.invoke('plugin:sql|select', { db, query, values });
          return { ms: performance.now() - start, size: JSON.stringify(rows).length };
        },
        [DB, `SELECT ${columns} FROM locations WHERE novel_id IN ($1) ORDER BY name ASC`, [novel]],
      );
    const listed = await measure(
      'id, novel_id, name, type, description, CASE WHEN length(image) > 4096 THEN NULL ELSE image END AS image, ' +
        'length(image) > 4096 AS image_deferred, parent_id, metadata, created_at, updated_at, secondary_novels',
    );
    const whole = await measure('*');
    const noImage = await measure(
      'id, novel_id, name, type, description, parent_id, metadata, secondary_novels, created_at, updated_at',
    );

    console.log(
      `${count} locations with full metadata, ${withPicture} with a ${(image.length / 1024).toFixed(0)} KB picture`,
    );
    console.log(`  hub card click -> first screen drawn       ${fmt(listMs)}   (goal under 1 s)`);
    console.log(`  hub card click -> pictures on the screen   ${fmt(picturesMs)}`);
    console.log(`  scroll to the end -> last card drawn       ${fmt(lastMs)}`);
    console.log(
      `  search keystroke -> next frame             median ${fmt(percentile(keys, 50))}   p95 ${fmt(percentile(keys, 95))}   (goal one frame)`,
    );
    console.log(`  card click -> sheet drawn                  median ${fmt(percentile(opens, 50))}`);
    console.log(
      `  the list's select as the section reads it  ${fmt(listed.ms)}   ${(listed.size / 1e6).toFixed(2)} MB`,
    );
    console.log(`  the same select, whole rows                ${fmt(whole.ms)}   ${(whole.size / 1e6).toFixed(2)} MB`);
    console.log(
      `  the same select without the image column   ${fmt(noImage.ms)}   ${(noImage.size / 1e6).toFixed(2)} MB`,
    );
  });
}

await main();
