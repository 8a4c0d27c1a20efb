// Backup and restore of a large library in the real window (quillmere-windowtest, under the X
// display of DISPLAY), with the same library as bench/backup.mjs. The page's part is
// bench/backup-window.page.js. It prints, beside baselines measured in the same run:
//   - the bridge: the 13 plain selects (large replies) and one 32 MB request body, in MB/s,
//     beside the sqlite3 shell reading the same rows;
//   - the backup against the shell's .dump, the restore against the shell loading that dump;
//   - the peak resident memory of the web process and of the host during each, against the
//     archive's size.
//   DISPLAY=:NN node bench/backup-window.mjs [build-dir, default build]
import { execFile, spawn } from 'node:child_process';
import { existsSync } from 'node:fs';
import { mkdir, mkdtemp, readdir, readFile, rm, stat } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { promisify } from 'node:util';
import { windowEnv } from './figures.mjs';
import { repoRoot } from '../tests/e2e/support/host-process.mjs';
import { FIXTURE, peakRss, resetPeak, runScript, TABLES } from './backupLibrary.mjs';

const run = promisify(execFile);
const buildDir = path.resolve(repoRoot, process.argv[2] ?? 'build');
const app = path.join(buildDir, 'quillmere-windowtest');
if (!existsSync(app) || !process.env.DISPLAY) {
  console.error(`needs ${app} and a DISPLAY`);
  process.exit(1);
}
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const timed = async (action) => {
  const start = performance.now();
  await action();
  return performance.now() - start;
};

const home = await mkdtemp(path.join(tmpdir(), 'qm-bench-window-'));
const data = path.join(home, 'data', 'com.tolvane.quillmere');
const database = path.join(data, 'quillmere.db');
const env = windowEnv(home);
let output = '';
const child = spawn(
  app,
  ['--url', 'settings.html?tab=system', '--eval', path.join(repoRoot, 'bench/backup-window.page.js')],
  {
    env,
    stdio: ['ignore', 'pipe', 'pipe'],
  },
);
child.stdout.on('data', (chunk) => (output += chunk));
child.stderr.on('data', (chunk) => (output += chunk));

/** The web process the window started (a child of the window's process). */
async function webProcess() {
  for (const entry of await readdir('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    const status = await readFile(`/proc/${entry}/status`, 'utf8').catch(() => '');
    if (/^PPid:\s+(\d+)$/m.exec(status)?.[1] === String(child.pid) && /^Name:\s+WebKitWebProces/m.test(status))
      return Number(entry);
  }
  throw new Error('no web process');
}
const sql = async (statement) => (await run('sqlite3', ['-cmd', '.timeout 5000', database, statement])).stdout.trim();
const waitFor = async (check, what, seconds = 1200) => {
  for (let i = 0; i < seconds * 10; i++) {
    if (await check()) return;
    if (child.exitCode !== null) throw new Error(`the window ended: ${output}`);
    await sleep(100);
  }
  throw new Error(`no ${what}: ${output}`);
};
const marked = async (name) => (await sql(`SELECT count(*) FROM bench_phase WHERE name = '${name}'`)) !== '0';

try {
  // The page lays its tables out; the library goes in, then the page is told to start.
  await waitFor(
    async () => existsSync(database) && (await sql("SELECT count(*) FROM sqlite_master WHERE name = 'notes'")) === '1',
    'schema',
  );
  await runScript(database, FIXTURE);
  await runScript(database, 'PRAGMA wal_checkpoint(TRUNCATE);');
  const dbBytes = (await stat(database)).size;
  const work = path.join(home, 'work');
  await mkdir(work);
  const dump = path.join(work, 'dump.sql');
  const shellReadMs = await timed(() =>
    run('sh', ['-c', `sqlite3 '${database}' '${TABLES.map((t) => `SELECT * FROM ${t};`).join('')}' > /dev/null`]),
  );
  const dumpMs = await timed(() => run('sh', ['-c', `sqlite3 '${database}' '.dump ${TABLES.join(' ')}' > '${dump}'`]));
  const loadMs = await timed(() => run('sh', ['-c', `sqlite3 '${path.join(work, 'loaded.db')}' < '${dump}'`]));
  await sql('CREATE TABLE bench_phase (name TEXT)');

  const web = await webProcess();
  const peaks = {};
  for (const name of ['backup', 'restore']) {
    await waitFor(() => marked(name), `${name} phase`);
    if (name === 'restore') peaks.backup = [await peakRss(web), await peakRss(child.pid)];
    await resetPeak(web);
    await resetPeak(child.pid);
    await sql(`INSERT INTO bench_phase (name) VALUES ('go ${name}')`);
  }
  await waitFor(() => marked('done'), 'restore');
  peaks.restore = [await peakRss(web), await peakRss(child.pid)];
  await waitFor(async () => output.includes('eval:'), 'result');
  const result = JSON.parse(/^eval: (.*)$/m.exec(output)[1]);

  const mb = (bytes) => `${(bytes / 1e6).toFixed(1)} MB`.padStart(10);
  const s = (ms) => `${(ms / 1000).toFixed(2)} s`.padStart(9);
  const mbps = (bytes, ms) => `${(bytes / 1e3 / ms).toFixed(1)} MB/s`.padStart(12);
  const line = (label, ...cells) => console.log(label.padEnd(56) + cells.join('  '));
  console.log(`real window; library: ${mb(dbBytes).trim()} database file, archive ${mb(result.archiveBytes).trim()}`);
  line('(baseline) sqlite3 shell: SELECT * of the 13 tables', s(shellReadMs), mbps(dbBytes, shellReadMs));
  line(
    'bridge: 13 plain selects (replies; text of the values)',
    s(result.selectMs),
    mbps(result.replyChars, result.selectMs),
  );
  line('bridge: one request body of 32 MB', s(result.requestMs), mbps(result.requestChars, result.requestMs));
  line('(baseline) sqlite3 shell: .dump of the 13 tables', s(dumpMs));
  line('backup: button to message', s(result.backupMs));
  line('  peak resident memory: web process / host', mb(peaks.backup[0]), mb(peaks.backup[1]));
  line('(baseline) sqlite3 shell loading the dump', s(loadMs));
  line('restore: file picked to message', s(result.restoreMs));
  line('  peak resident memory: web process / host', mb(peaks.restore[0]), mb(peaks.restore[1]));
  line('ratio: backup / .dump (goal 5 at most)', (result.backupMs / dumpMs).toFixed(2));
  line('ratio: restore / shell load (goal 5 at most)', (result.restoreMs / loadMs).toFixed(2));
  const webPeak = Math.max(peaks.backup[0], peaks.restore[0]);
  const hostPeak = Math.max(peaks.backup[1], peaks.restore[1]);
  line('ratio: web process peak / archive (goal 3 at most)', (webPeak / result.archiveBytes).toFixed(2));
  line('ratio: host peak / archive (goal 2 at most)', (hostPeak / result.archiveBytes).toFixed(2));
} finally {
  child.kill();
  await sleep(500);
  await rm(home, { recursive: true, force: true });
}
