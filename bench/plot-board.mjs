// Plot board cost with a large fixture: one novel with 300 chapters, 200 notes, 20 character
// tokens and 1,000 relations. In headless Chromium against the loopback test host it prints
//   - the time from choosing "Tablero de Trama" to every card, note and token drawn (median),
//   - one relation save (the whole set of 1,000 rows replaced) from the delete button to stored,
//     the longest gap between frames meanwhile, and a one-row write measured in the same run,
//   - the time from a keystroke in a note to the next frame (median and 95th percentile),
//   - "Reorganizar capítulos" over 300 cards, from the click to stored and reloaded.
//   node bench/plot-board.mjs [build-dir, default build] [runs, default 3]
import { existsSync } from 'node:fs';
import path from 'node:path';
import { launchChromium } from '../tests/e2e/support/chromium.mjs';
import { repoRoot, startTestHost } from '../tests/e2e/support/host-process.mjs';

const buildDir = path.resolve(repoRoot, process.argv[2] ?? 'build');
const runs = Number(process.argv[3] ?? 3);
const testHost = process.env.QM_TESTHOST || path.join(buildDir, 'quillmere-testhost');
if (!existsSync(testHost)) {
  console.error(`no ${testHost}: build the target quillmere-testhost first`);
  process.exit(1);
}

const FIXTURE = { chapters: 300, notes: 200, tokens: 20, relations: 1000 };

// Runs in the page once the application has laid out the database.
async function seed({ chapters, notes, tokens, relations }) {
  const invoke = window.__QUILLMERE__.invoke;
  const db = 'sqlite:quillmere.db';
  await invoke('plugin:sql|load', { db });
  const batch = (statements) => invoke('plugin:sql|execute_batch', { db, statements });
  const [[, novel]] = await batch([{ query: "INSERT INTO novels (title) VALUES ('Tablero grande')", values: [] }]);
  const cast = await batch(
    Array.from({ length: tokens }, (_, i) => ({
      query: 'INSERT INTO characters (novel_id, name) VALUES ($1, $2)',
      values: [novel, `Personaje ${i + 1}`],
    })),
  );
  const castIds = cast.map(([, id]) => id);
  const rows = await batch(
    Array.from({ length: chapters }, (_, i) => ({
      query:
        "INSERT INTO chapters (novel_id, title, summary, characters, order_index, word_count, metadata) VALUES ($1, $2, 'Una sinopsis breve del capítulo.', $3, $4, 1500, '{}')",
      values: [novel, `Capítulo ${i + 1}`, JSON.stringify(castIds.filter((_, k) => (i + k) % 4 === 0)), i + 1],
    })),
  );
  const chapterIds = rows.map(([, id]) => String(id));
  const nodes = [
    ...Array.from({ length: notes }, (_, i) => ({
      id: `note-${i}`,
      type: 'noteNode',
      position: { x: -600 - (i % 10) * 260, y: Math.floor(i / 10) * 200 },
      data: { content: `Nota ${i}` },
    })),
    ...castIds.map((id, i) => ({
      id: `char-${id}-${i}`,
      type: 'characterNode',
      position: { x: 1400, y: i * 120 },
      data: { characterId: id, name: `Personaje ${i + 1}`, image: null },
    })),
  ];
  const ends = [...chapterIds, ...nodes.map((node) => node.id)];
  await batch([
    { query: 'UPDATE novels SET plotting_data = $1 WHERE id = $2', values: [JSON.stringify({ nodes }), novel] },
    ...Array.from({ length: relations }, (_, i) => {
      const source = ends[i % ends.length];
      const target = ends[(i * 7 + 1) % ends.length];
      return {
        query:
          'INSERT INTO plot_edges (id, novel_id, source, target, label, type, metadata) VALUES ($1, $2, $3, $4, $5, \'custom\', \'{"color":"#3b82f6"}\')',
        values: [`rel-${i}`, novel, source, target, i % 3 === 0 ? `Relación ${i}` : ''],
      };
    }),
  ]);
  return novel;
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const percentile = (values, p) =>
  [...values].sort((a, b) => a - b)[Math.min(values.length - 1, Math.floor(values.length * p))];
const ms = (value) => `${value.toFixed(1)} ms`;

const host = await startTestHost({ binary: testHost });
const browser = await launchChromium();
const { page } = browser;
try {
  await page.setViewportSize({ width: 1440, height: 900 });
  await page.goto(host.url);
  await page.getByTestId('author-card').getByText('Escritor Anónimo').waitFor();
  const novel = await page.evaluate(seed, FIXTURE);
  const address = new URL(`/novelas/editor?id=${novel}`, host.url).href;
  const drawn = FIXTURE.chapters + FIXTURE.notes + FIXTURE.tokens;

  const shows = [];
  for (let run = 0; run < runs; run++) {
    await page.goto(address);
    await page.getByRole('button', { name: 'Tablero de Trama' }).waitFor();
    const start = Date.now();
    await page.getByRole('button', { name: 'Tablero de Trama' }).click();
    await page.waitForFunction((count) => document.querySelectorAll('.react-flow__node').length >= count, drawn, {
      timeout: 60_000,
      polling: 16,
    });
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => resolve())));
    shows.push(Date.now() - start);
  }
  await page.locator('[data-testid="plot-board"]').evaluate((element) => element.scrollIntoView({ block: 'end' }));

  // One relation save: the delete button of a relation, then the whole set stored again.
  const save = await page.evaluate(async (total) => {
    const invoke = window.__QUILLMERE__.invoke;
    const db = 'sqlite:quillmere.db';
    const count = async () =>
      (await invoke('plugin:sql|select', { db, query: 'SELECT COUNT(*) AS n FROM plot_edges', values: [] }))[0].n;
    let longest = 0;
    let last = performance.now();
    let watching = true;
    const watch = (now) => {
      longest = Math.max(longest, now - last);
      last = now;
      if (watching) requestAnimationFrame(watch);
    };
    requestAnimationFrame(watch);
    const start = performance.now();
    document.querySelector('[data-testid="plot-relation"] button[aria-label="Eliminar conexión"]').click();
    while ((await count()) !== total - 1) await new Promise((resolve) => setTimeout(resolve, 5));
    const saved = performance.now() - start;
    watching = false;
    const one = performance.now();
    await invoke('plugin:sql|execute', { db, query: 'UPDATE settings SET theme = theme WHERE id = 1', values: [] });
    return { saved, longest, oneRow: performance.now() - one };
  }, FIXTURE.relations);

  // Keystrokes in a note: from each input event to the next frame.
  const note = page.getByTestId('plot-note').first().getByLabel('Texto de la nota');
  await note.evaluate((element) => {
    window.__gaps = [];
    element.addEventListener('input', (event) => {
      requestAnimationFrame((frame) => window.__gaps.push(frame - event.timeStamp));
    });
  });
  await note.focus();
  await note.evaluate((element) => element.setSelectionRange(element.value.length, element.value.length));
  for (const key of ' la marea sube antes del alba en el faro') await page.keyboard.type(key, { delay: 30 });
  await page.waitForTimeout(200);
  const gaps = await page.evaluate(() => window.__gaps);

  // Re-layout of 300 cards, from the click to stored and reloaded.
  const relayoutStart = Date.now();
  await page.getByRole('button', { name: 'Reorganizar capítulos' }).click();
  await page.getByText('Distribución reiniciada').waitFor({ timeout: 60_000 });
  const relayout = Date.now() - relayoutStart;

  console.log(
    `fixture: ${FIXTURE.chapters} chapters, ${FIXTURE.notes} notes, ${FIXTURE.tokens} tokens, ${FIXTURE.relations} relations`,
  );
  console.log(`board shown: median ${ms(median(shows))} of ${runs} (${shows.map(ms).join(', ')})`);
  console.log(
    `relation save (${FIXTURE.relations} rows replaced): ${ms(save.saved)}, longest frame gap meanwhile ${ms(save.longest)}; one-row write ${ms(save.oneRow)}`,
  );
  console.log(
    `keystroke in a note to next frame: median ${ms(median(gaps))}, p95 ${ms(percentile(gaps, 0.95))} (${gaps.length} keys)`,
  );
  console.log(`"Reorganizar capítulos" over ${FIXTURE.chapters} cards, click to stored and reloaded: ${ms(relayout)}`);
} finally {
  await browser.close();
  await host.stop();
}
