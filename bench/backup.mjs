// Backup and restore of a large library from the settings page, in headless Chromium against the
// loopback test host. The library (about 100 MB) is made with the sqlite3 shell: 20 novels of 150
// chapters of 5,000 words, 2,000 encyclopedia rows, 500 characters and 1,000 days of statistics.
// It prints, beside two baselines measured in the same run:
//   - the backup time (button pressed to the page's message), and the 13 plain selects of the
//     same tables through the bridge, one after the other;
//   - the restore time (file picked to the page's message), and the sqlite3 shell loading a dump
//     of the same rows into a new file;
//   - the page's peak JS heap during each (sampled) and the host's peak resident memory (VmHWM,
//     reset before each), against the archive's size.
//   node bench/backup.mjs [build-dir, default build]
import { execFile } from 'node:child_process';
import { existsSync } from 'node:fs';
import { mkdtemp, readdir, readFile, rm, stat, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { promisify } from 'node:util';
import { launchChromium } from '../tests/e2e/support/chromium.mjs';
import { repoRoot, startTestHost } from '../tests/e2e/support/host-process.mjs';

const run = promisify(execFile);
const buildDir = path.resolve(repoRoot, process.argv[2] ?? 'build');
const testHost = process.env.QM_TESTHOST || path.join(buildDir, 'quillmere-testhost');
if (!existsSync(testHost)) {
  console.error(`no ${testHost}: build the target quillmere-testhost first`);
  process.exit(1);
}

const TABLES = [
  ...['novels', 'chapters', 'characters', 'locations', 'items', 'factions', 'magic_systems', 'cultures'],
  ...['timeline_events', 'bestiary_flora', 'settings', 'writing_stats', 'notes'],
];
const ENCYCLOPEDIA = TABLES.slice(3, 10);

// 5,000 words of HTML per chapter: a 15-word sentence 334 times, in paragraphs of ten.
const SENTENCE = 'La lluvia golpeaba los cristales de la torre mientras Ilvana repasaba el mapa en silencio. ';
const FIXTURE = `
BEGIN;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20)
INSERT INTO novels (id, title, description, categories, tags, saga)
  SELECT i, 'Novela ' || i, 'Descripción de la novela ' || i, '["Fantasía"]', '[]', CASE WHEN i % 4 = 0 THEN 'Saga' END FROM n;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000)
INSERT INTO chapters (id, novel_id, title, content, summary, characters, order_index, word_count, metadata)
  SELECT i, (i - 1) / 150 + 1, 'Capítulo ' || i,
    replace(printf('%.34c', 'p'), 'p', '<p>' || replace(printf('%.10c', 's'), 's', '${SENTENCE}') || '</p>'),
    'Resumen ' || i, '[]', (i - 1) % 150 + 1, 5000, '{}' FROM n;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500)
INSERT INTO characters (id, novel_id, name, role, biography, metadata, secondary_novels)
  SELECT i, (i - 1) % 20 + 1, 'Personaje ' || i, 'secundario', '${SENTENCE.repeat(20)}', '{"traits":[]}', '[]' FROM n;
${ENCYCLOPEDIA.map(
  (table, t) => `WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ${t < 5 ? 286 : 285})
INSERT INTO ${table} (id, novel_id, ${table === 'timeline_events' ? 'title' : 'name'}, description, metadata, secondary_novels)
  SELECT i, (i - 1) % 20 + 1, 'Entrada ' || i, '${SENTENCE.repeat(5)}', '{}', '[]' FROM n;`,
).join('\n')}
WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 999)
INSERT INTO writing_stats (date, words_count, goal) SELECT date('2024-01-01', '+' || i || ' days'), 800 + i % 400, 1000 FROM n;
UPDATE settings SET name = 'Autora de prueba' WHERE id = 1;
COMMIT;`;

function runScript(file, script) {
  return new Promise((resolve, reject) => {
    const child = execFile('sqlite3', ['-bail', '-cmd', '.timeout 5000', file], { maxBuffer: 1 << 30 }, (error) =>
      error ? reject(error) : resolve(),
    );
    child.stdin.end(script);
  });
}

/** The host process's pid, found by the data folder it was started with. */
async function hostPid(dataDir) {
  for (const entry of await readdir('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    const cmdline = await readFile(`/proc/${entry}/cmdline`, 'utf8').catch(() => '');
    if (cmdline.split('\0').includes(dataDir) && cmdline.includes('quillmere-testhost')) return Number(entry);
  }
  throw new Error('test host process not found');
}
const resetPeak = (pid) => writeFile(`/proc/${pid}/clear_refs`, '5');
const peakRss = async (pid) =>
  Number(/VmHWM:\s+(\d+) kB/.exec(await readFile(`/proc/${pid}/status`, 'utf8'))[1]) * 1024;

/** Samples the page's JS heap every 20 ms while action runs; the largest used and total sizes. */
async function withHeapPeak(cdp, action) {
  await cdp.send('HeapProfiler.collectGarbage');
  let used = 0;
  let total = 0;
  let sampling = true;
  const sampler = (async () => {
    while (sampling) {
      const heap = await cdp.send('Runtime.getHeapUsage');
      used = Math.max(used, heap.usedSize);
      total = Math.max(total, heap.totalSize);
      await new Promise((resolve) => setTimeout(resolve, 20));
    }
  })();
  const start = performance.now();
  await action();
  const ms = performance.now() - start;
  sampling = false;
  await sampler;
  return { ms, used, total };
}

// Runs in the page: the 13 plain selects through the bridge, one after the other.
async function plainSelects(tables) {
  const invoke = window.__QUILLMERE__.invoke;
  const db = 'sqlite:quillmere.db';
  await invoke('plugin:sql|load', { db });
  const start = performance.now();
  let rows = 0;
  for (const table of tables)
    rows += (await invoke('plugin:sql|select', { db, query: `SELECT * FROM ${table}`, values: [] })).length;
  return { ms: performance.now() - start, rows };
}

const host = await startTestHost({ binary: testHost });
const work = await mkdtemp(path.join(tmpdir(), 'qm-bench-backup-'));
let browser;
try {
  browser = await launchChromium();
  const { page } = browser;
  await page.setViewportSize({ width: 1440, height: 900 });
  await page.route(
    (url) => !['127.0.0.1', 'localhost'].includes(url.hostname),
    (route) => route.abort('blockedbyclient'),
  );
  const system = new URL('/settings?tab=system', host.url).href;
  const status = (text) => page.getByRole('status').getByText(text).waitFor({ timeout: 600_000 });
  await page.goto(system);
  await page.getByRole('button', { name: 'Descargar Backup Completo' }).waitFor();

  const database = path.join(host.dataDir, 'quillmere.db');
  await runScript(database, FIXTURE);
  await runScript(database, 'PRAGMA wal_checkpoint(TRUNCATE);');
  const dbBytes = (await stat(database)).size;
  const counts = await run('sqlite3', [database, TABLES.map((t) => `SELECT '${t}', count(*) FROM ${t};`).join('')]);

  const pid = await hostPid(host.dataDir);
  const cdp = await page.context().newCDPSession(page);

  // Baseline: the 13 plain selects (the second run of two, with the file in the page cache).
  await page.evaluate(plainSelects, TABLES);
  const plain = await page.evaluate(plainSelects, TABLES);

  // Backup.
  await page.goto(system);
  await resetPeak(pid);
  const download = page.waitForEvent('download', { timeout: 600_000 });
  const backup = await withHeapPeak(cdp, async () => {
    await page.getByRole('button', { name: 'Descargar Backup Completo' }).click();
    await status('Copia de seguridad guardada en Descargas');
  });
  const backupRss = await peakRss(pid);
  const archive = path.join(work, (await download).suggestedFilename());
  await (await download).saveAs(archive);
  const archiveBytes = (await stat(archive)).size;

  // Baseline: the sqlite3 shell loading a dump of the same rows into a new file.
  const dump = path.join(work, 'dump.sql');
  await run('sh', ['-c', `sqlite3 '${database}' '.dump ${TABLES.join(' ')}' > '${dump}'`]);
  const shellStart = performance.now();
  await run('sh', ['-c', `sqlite3 '${path.join(work, 'loaded.db')}' < '${dump}'`]);
  const shellMs = performance.now() - shellStart;

  // Restore of that archive.
  await page.goto(system);
  await resetPeak(pid);
  const restore = await withHeapPeak(cdp, async () => {
    await page.getByRole('button', { name: 'Importar Backup' }).click();
    const chooser = page.waitForEvent('filechooser');
    await page.getByRole('button', { name: 'Sí, buscar archivo y restaurar' }).click();
    await (await chooser).setFiles(archive);
    await status('Backup restaurado. Recargando sistema...');
  });
  const restoreRss = await peakRss(pid);

  const mb = (bytes) => `${(bytes / 1e6).toFixed(1)} MB`.padStart(10);
  const s = (ms) => `${(ms / 1000).toFixed(2)} s`.padStart(9);
  const line = (label, ...cells) => console.log(label.padEnd(52) + cells.join('  '));
  console.log(`library: ${mb(dbBytes).trim()} database file; rows ${counts.stdout.trim().split('\n').join(', ')}`);
  line('archive (database.json stored)', mb(archiveBytes));
  line('(baseline) 13 plain selects through the bridge', s(plain.ms), `${plain.rows} rows`);
  line('backup: button to message', s(backup.ms));
  line('  page JS heap peak (used / total)', mb(backup.used), mb(backup.total));
  line('  host peak resident memory', mb(backupRss));
  line('(baseline) sqlite3 shell loading the dump', s(shellMs));
  line('restore: file picked to message', s(restore.ms));
  line('  page JS heap peak (used / total)', mb(restore.used), mb(restore.total));
  line('  host peak resident memory', mb(restoreRss));
  line('ratio: backup / plain selects (goal under 3)', (backup.ms / plain.ms).toFixed(2));
  line('ratio: restore / shell load (goal under 3, and 30 s)', (restore.ms / shellMs).toFixed(2));
  line('ratio: peak heap / archive (goal under 4)', (Math.max(backup.used, restore.used) / archiveBytes).toFixed(2));
} finally {
  await browser?.close();
  await host.stop();
  await rm(work, { recursive: true, force: true });
}
