// Character cost in headless Chromium through the loopback test host:
//   - the "Relaciones" tab for one novel of 300 characters holding 1,500 relationship entries in one
//     connected part: from the click on the tab until the laid-out graph is fitted to the view, and from
//     "Confirmar" of one bulk link until the redrawn graph shows the new edge; beside the load
//     select alone;
//   - /personajes with 2,000 characters in 20 novels and 2,000 world rows: from the navigation
//     until the first card is painted, with the bytes of the SQL replies.
// Prints the figures; asserts nothing.
//   node bench/cast.mjs [build-dir, default build]
// Needs built pages (npm run build) inside the test host (target quillmere-testhost).
import { existsSync } from 'node:fs';
import path from 'node:path';
import { repoRoot } from '../tests/e2e/support/host-process.mjs';
import { DB, fmt, invoke, percentile, sql, withBenchPage } from './figures.mjs';

const buildDir = path.resolve(repoRoot, process.argv[2] ?? 'build');
const rounds = 5;
const testHost = process.env.QM_TESTHOST || path.join(buildDir, 'quillmere-testhost');
if (!existsSync(testHost)) {
  console.error(`no ${testHost}: build the target quillmere-testhost first`);
  process.exit(1);
}

const CAST = 300;
const ENTRIES = 1500;
const TYPES = ['Amistad', 'Enemistad', 'Familia', 'Romance'];

/** Relationship entries of character i (0-based): a chain keeps every one connected, the rest spread. */
function entriesOf(i, ids) {
  const perCharacter = ENTRIES / CAST;
  return Array.from({ length: perCharacter }, (_, k) => {
    const target = k === 0 ? (i + CAST - 1) % CAST : (i * 7 + k * 31) % CAST;
    return { targetId: `character-${ids[target]}`, type: TYPES[(i + k) % 4], description: '' };
  }).filter((entry, k, all) => all.findIndex((e) => e.targetId === entry.targetId && e.type === entry.type) === k);
}

async function insertMany(page, table, columns, rows) {
  const placeholders = (row, r) => `(${row.map((_, c) => `$${r * row.length + c + 1}`).join(', ')})`;
  for (let start = 0; start < rows.length; start += 100) {
    const chunk = rows.slice(start, start + 100);
    await sql(
      page,
      `INSERT INTO ${table} (${columns.join(', ')}) VALUES ${chunk.map(placeholders).join(', ')}`,
      chunk.flat(),
    );
  }
}

// Runs in the page: keeps (in window.__castBench) the time from now until the condition, given as
// the source text of a function, holds at a painted frame.
function startTimer(condition) {
  const check = new Function(`return (${condition})()`);
  const start = performance.now();
  window.__castBench = new Promise((resolve) => {
    const poll = () => {
      if (check()) {
        const afterPaint = new MessageChannel();
        afterPaint.port1.onmessage = () => resolve(performance.now() - start);
        requestAnimationFrame(() => afterPaint.port2.postMessage(0));
      } else requestAnimationFrame(poll);
    };
    poll();
  });
}

const timeUntil = async (page, condition, action) => {
  await page.evaluate(startTimer, condition.toString());
  await action();
  const timeout = new Promise((_, reject) => setTimeout(() => reject(new Error(`not reached: ${condition}`)), 60_000));
  try {
    return await Promise.race([page.evaluate(() => window.__castBench), timeout]);
  } catch (error) {
    const seen = await page.evaluate(() => [
      document.querySelector('[data-testid="node-count"]')?.textContent,
      document.querySelectorAll('.react-flow__node').length,
    ]);
    await page.screenshot({ path: '/tmp/cast-bench.png' });
    throw new Error(`${error.message}; node count ${seen[0]}, nodes in the page ${seen[1]}`, { cause: error });
  }
};

async function graph(page, host) {
  const [, novelId] = await sql(page, "INSERT INTO novels (title) VALUES ('Red de pruebas')");
  await insertMany(
    page,
    'characters',
    ['novel_id', 'name'],
    Array.from({ length: CAST }, (_, i) => [novelId, `Personaje ${String(i).padStart(3, '0')}`]),
  );
  const ids = (
    await invoke(page, 'plugin:sql|select', {
      db: DB,
      query: 'SELECT id FROM characters WHERE novel_id = $1 ORDER BY id',
      values: [novelId],
    })
  ).map((row) => row.id);
  let stored = 0;
  for (let i = 0; i < CAST; i++) {
    const relationships = entriesOf(i, ids);
    stored += relationships.length;
    await sql(page, 'UPDATE characters SET metadata = $1 WHERE id = $2', [JSON.stringify({ relationships }), ids[i]]);
  }

  const selects = [];
  for (let i = 0; i < rounds; i++) {
    const start = performance.now();
    await invoke(page, 'plugin:sql|select', {
      db: DB,
      query: 'SELECT * FROM characters WHERE novel_id = $1',
      values: [novelId],
    });
    selects.push(performance.now() - start);
  }

  await page.goto(new URL('/personajes', host.url).href);
  // The grid draws only the cards near the screen: the character is found by its name.
  await page.getByPlaceholder('Buscar por nombre, rol o novela...').fill('Personaje 000');
  const sheet = page.getByRole('dialog', { name: 'Ficha de personaje' });
  const shown = [];
  const added = [];
  for (let i = 0; i < rounds; i++) {
    await page.getByTestId('character-card').filter({ hasText: 'Personaje 000' }).click();
    const tab = sheet.getByRole('button', { name: 'Relaciones' });
    await tab.waitFor();
    shown.push(
      await timeUntil(
        page,
        // The canvas draws only what is in view: laid out is 300 nodes counted and the view fitted
        // to them (a scale below the initial 1).
        () =>
          document.querySelector('[data-testid="node-count"]')?.textContent === '300' &&
          !/scale\(1\)$/.test(document.querySelector('.react-flow__viewport')?.style.transform ?? 'scale(1)'),
        () => tab.click(),
      ),
    );

    const edges = Number(await page.getByTestId('edge-count').textContent());
    await page.getByRole('button', { name: 'Agregar Relación' }).click();
    const dialog = page.getByRole('dialog', { name: 'Establecer Vínculos' });
    await dialog
      .getByPlaceholder('Buscar personaje por nombre...')
      .fill(`Personaje ${String(100 + i).padStart(3, '0')}`);
    await dialog.getByRole('button', { name: new RegExp(`Personaje ${100 + i}`) }).click();
    await dialog.getByRole('combobox').selectOption('Romance');
    const confirm = dialog.getByRole('button', { name: 'Confirmar (1)' });
    await page.evaluate((count) => (window.__castEdges = count), edges + 1);
    added.push(
      await timeUntil(
        page,
        () => Number(document.querySelector('[data-testid="edge-count"]')?.textContent) === window.__castEdges,
        () => confirm.click(),
      ),
    );
    // The next opening starts from another tab, so the graph is shown by the click on its tab.
    await sheet.getByRole('button', { name: 'Resumen' }).click();
    await sheet.getByRole('button', { name: 'VOLVER' }).click();
    await sheet.waitFor({ state: 'detached' });
  }
  console.log(`Relaciones: ${CAST} characters, ${stored} relationship entries in one connected part`);
  console.log(`  load select alone        median ${fmt(percentile(selects, 50))}`);
  console.log(
    `  tab shown, laid out      median ${fmt(percentile(shown, 50))}   (${shown.map((ms) => ms.toFixed(0)).join(', ')} ms; goal under 1 s)`,
  );
  console.log(
    `  addition to redrawn      median ${fmt(percentile(added, 50))}   (${added.map((ms) => ms.toFixed(0)).join(', ')} ms; goal under 0.5 s)`,
  );
}

async function charactersPage(page, host) {
  const novels = [];
  for (let n = 0; n < 20; n++)
    novels.push((await sql(page, 'INSERT INTO novels (title) VALUES ($1)', [`Novela ${n}`]))[1]);
  const metadata = JSON.stringify({
    tags: ['Uno', 'Dos'],
    vitals: { age: '30' },
    narrative: { quote: 'Cita '.repeat(40) },
  });
  await insertMany(
    page,
    'characters',
    ['novel_id', 'name', 'role', 'description', 'metadata'],
    Array.from({ length: 2000 }, (_, i) => [
      novels[i % 20],
      `Habitante ${i}`,
      'Secundario',
      'Una vida corriente. '.repeat(5),
      metadata,
    ]),
  );
  const tables = ['locations', 'factions', 'magic_systems', 'cultures', 'items'];
  for (const table of tables) {
    await insertMany(
      page,
      table,
      ['novel_id', 'name', 'metadata'],
      Array.from({ length: 400 }, (_, i) => [
        novels[i % 20],
        `${table} ${i}`,
        JSON.stringify({ lore: 'Historia. '.repeat(60) }),
      ]),
    );
  }

  let bytes = 0;
  let counting = false;
  page.on('requestfinished', async (request) => {
    if (!counting || !decodeURIComponent(request.url()).includes('plugin:sql|')) return;
    const body = await (await request.response().catch(() => null))?.body().catch(() => null);
    bytes += body?.length ?? 0;
  });
  const times = [];
  const sizes = [];
  for (let i = 0; i < rounds; i++) {
    await page.goto(host.url);
    await page.getByTestId('author-card').waitFor();
    bytes = 0;
    counting = true;
    const start = performance.now();
    await page.getByRole('link', { name: 'Personajes' }).click();
    await page.getByTestId('character-card').first().waitFor();
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0))));
    times.push(performance.now() - start);
    await page.waitForTimeout(300);
    counting = false;
    sizes.push(bytes);
  }
  console.log('/personajes: 2,000 characters in 20 novels, 2,000 world rows');
  console.log(
    `  page shown               median ${fmt(percentile(times, 50))}   (${times.map((ms) => ms.toFixed(0)).join(', ')} ms; goal under 1.5 s)`,
  );
  console.log(`  bytes over the bridge    median ${(percentile(sizes, 50) / 1024).toFixed(0)} KiB`);
}

console.log('setting up...');
await withBenchPage(testHost, graph);
await withBenchPage(testHost, charactersPage);
