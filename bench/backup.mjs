// Backup and restore of a large library from the settings page, in headless Chromium against the
// loopback test host. The library (about 100 MB) is made with the sqlite3 shell: 20 novels of 150
// chapters of 5,000 words, 2,000 encyclopedia rows, 500 characters and 1,000 days of statistics.
// It prints, beside baselines measured in the same run:
//   - the backup time (button pressed to the page's message), against the sqlite3 shell's .dump
//     of the same tables and the 13 plain selects of them through the bridge;
//   - the restore time (file picked to the page's message), against the sqlite3 shell loading
//     that dump into a new file;
//   - the page's peak JS heap during each (sampled) and the host's peak resident memory (VmHWM,
//     reset before each), against the archive's size;
//   - the bridge's throughput for large replies (the 13 selects) and a large request body (32 MB
//     of text sent as a bound value), beside the sqlite3 shell reading the same rows.
//   node bench/backup.mjs [build-dir, default build]
import { execFile } from 'node:child_process';
import { existsSync } from 'node:fs';
import { mkdtemp, rm, stat } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { promisify } from 'node:util';
import { launchChromium } from '../tests/e2e/support/chromium.mjs';
import { repoRoot, startTestHost } from '../tests/e2e/support/host-process.mjs';
import { FIXTURE, hostPid, peakRss, resetPeak, runScript, TABLES } from './backupLibrary.mjs';

const run = promisify(execFile);
const buildDir = path.resolve(repoRoot, process.argv[2] ?? 'build');
const testHost = process.env.QM_TESTHOST || path.join(buildDir, 'quillmere-testhost');
if (!existsSync(testHost)) {
  console.error(`no ${testHost}: build the target quillmere-testhost first`);
  process.exit(1);
}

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

// Runs in the page: the 13 plain selects through the bridge, one after the other, and one request
// with a large body (32 MB of text bound to a select that only measures it).
async function plainSelects(tables) {
  const invoke = window.__QUILLMERE__.invoke;
  const db = 'sqlite:quillmere.db';
  await invoke('plugin:sql|load', { db });
  const start = performance.now();
  let rows = 0;
  for (const table of tables)
    rows += (await invoke('plugin:sql|select', { db, query: `SELECT * FROM ${table}`, values: [] })).length;
  const ms = performance.now() - start;
  const text = 'Ilvana repasaba el mapa. '.repeat(32e6 / 25);
  const sent = performance.now();
  await invoke('plugin:sql|select', { db, query: 'SELECT length($1) AS n', values: [text] });
  return { ms, rows, requestMs: performance.now() - sent, requestBytes: text.length };
}

const timed = async (action) => {
  const start = performance.now();
  await action();
  return performance.now() - start;
};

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
  // Baselines: the shell reading the same rows, and writing them as a dump.
  const shellReadMs = await timed(() =>
    run('sh', ['-c', `sqlite3 '${database}' '${TABLES.map((t) => `SELECT * FROM ${t};`).join('')}' > /dev/null`]),
  );
  const dump = path.join(work, 'dump.sql');
  const dumpMs = await timed(() => run('sh', ['-c', `sqlite3 '${database}' '.dump ${TABLES.join(' ')}' > '${dump}'`]));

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

  // Baseline: the sqlite3 shell loading the dump of the same rows into a new file.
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
  const mbps = (bytes, ms) => `${(bytes / 1e3 / ms).toFixed(1)} MB/s`.padStart(12);
  line('(baseline) sqlite3 shell: .dump of the 13 tables', s(dumpMs));
  line('(baseline) sqlite3 shell: SELECT * of the 13 tables', s(shellReadMs), mbps(dbBytes, shellReadMs));
  line('bridge: 13 plain selects (replies)', s(plain.ms), mbps(dbBytes, plain.ms), `${plain.rows} rows`);
  line('bridge: one request body of 32 MB', s(plain.requestMs), mbps(plain.requestBytes, plain.requestMs));
  line('backup: button to message', s(backup.ms));
  line('  page JS heap peak (used / total)', mb(backup.used), mb(backup.total));
  line('  host peak resident memory', mb(backupRss));
  line('(baseline) sqlite3 shell loading the dump', s(shellMs));
  line('restore: file picked to message', s(restore.ms));
  line('  page JS heap peak (used / total)', mb(restore.used), mb(restore.total));
  line('  host peak resident memory', mb(restoreRss));
  line('ratio: backup / .dump (goal 5 at most)', (backup.ms / dumpMs).toFixed(2));
  line('ratio: restore / shell load of the dump (goal 5 at most)', (restore.ms / shellMs).toFixed(2));
  line(
    'ratio: page heap peak / archive (goal 3 at most)',
    (Math.max(backup.used, restore.used) / archiveBytes).toFixed(2),
  );
  line('ratio: host peak / archive (goal 2 at most)', (Math.max(backupRss, restoreRss) / archiveBytes).toFixed(2));
  line('ratio: shell read / bridge replies (MB/s goal 100)', (plain.ms / shellReadMs).toFixed(2));
} finally {
  await browser?.close();
  await host.stop();
  await rm(work, { recursive: true, force: true });
}
