// Large select replies and request bodies through the bridge in the real window
// (quillmere-windowtest under the X display of DISPLAY), at 1, 8 and 32 MB, printed in MB/s:
//   - the window as built (the web process's bridge extension beside the executable);
//   - the same executable copied where no extension lies beside it (the command endpoint alone);
//   - bench_sql reading the same rows in-process (raw SQLite, every value as text).
// Each figure is the median of five calls after a first one (printed for the extension too).
// The page's part is bench/bridge-window.page.js.
//   DISPLAY=:NN node bench/bridge-window.mjs [build-dir, default build]
import { execFile, spawn } from 'node:child_process';
import { existsSync } from 'node:fs';
import { copyFile, mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { promisify } from 'node:util';
import { windowEnv } from './figures.mjs';
import { repoRoot } from '../tests/e2e/support/host-process.mjs';

const run = promisify(execFile);
const buildDir = path.resolve(repoRoot, process.argv[2] ?? 'build');
const app = path.join(buildDir, 'quillmere-windowtest');
const benchSql = path.join(buildDir, 'bench_sql');
if (!existsSync(app) || !existsSync(benchSql) || !process.env.DISPLAY) {
  console.error(`needs ${app}, ${benchSql} and a DISPLAY`);
  process.exit(1);
}

/** Runs the page's part in a window of the given executable; returns its result and database. */
async function inWindow(executable, home) {
  const env = windowEnv(home);
  const child = spawn(executable, ['--eval', path.join(repoRoot, 'bench/bridge-window.page.js')], {
    env,
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  let output = '';
  child.stdout.on('data', (chunk) => (output += chunk));
  child.stderr.on('data', (chunk) => (output += chunk));
  try {
    for (let i = 0; i < 6000 && !/^eval/m.test(output); i++) {
      if (child.exitCode !== null) throw new Error(`the window ended: ${output}`);
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
    const match = /^eval: (.*)$/m.exec(output);
    if (!match) throw new Error(`no result: ${output}`);
    return { ...JSON.parse(match[1]), database: path.join(home, 'data/com.tolvane.quillmere/quillmere.db') };
  } finally {
    child.kill();
    await new Promise((resolve) => child.once('exit', resolve));
  }
}

const work = await mkdtemp(path.join(tmpdir(), 'qm-bench-bridge-'));
try {
  const bare = path.join(work, 'bare');
  await run('mkdir', ['-p', bare, path.join(work, 'a'), path.join(work, 'b')]);
  await copyFile(app, path.join(bare, 'quillmere-windowtest'));
  await run('chmod', ['+x', path.join(bare, 'quillmere-windowtest')]);
  const withExtension = await inWindow(app, path.join(work, 'a'));
  const endpointOnly = await inWindow(path.join(bare, 'quillmere-windowtest'), path.join(work, 'b'));
  if (!withExtension.bulk) console.log('note: the window as built has no bridge extension loaded');
  const rate = (bytes, ms) => `${(bytes / 1e3 / ms).toFixed(1)} MB/s`.padStart(13);
  const line = (label, ...cells) => console.log(label.padEnd(48) + cells.join(''));
  for (const kind of ['prose', 'scripts']) {
    const mine = withExtension.results.filter((r) => r.kind === kind);
    const theirs = endpointOnly.results.filter((r) => r.kind === kind);
    console.log();
    line(`real window, ${kind}, MB/s of UTF-8 text`, ...mine.map((r) => `${r.mb} MB`.padStart(13)));
    const raw = [];
    for (const r of mine) {
      const { stdout } = await run(benchSql, ['--read', withExtension.database, `SELECT * FROM ${r.table}`]);
      const [, bytes, ms] = /read (\d+) bytes in ([\d.]+) ms/.exec(stdout);
      raw.push(rate(Number(bytes), Number(ms)));
    }
    line('(baseline) raw SQLite in-process read', ...raw);
    line('select reply: extension, first call', ...mine.map((r) => rate(r.bytes, r.firstSelectMs)));
    line('select reply: extension', ...mine.map((r) => rate(r.bytes, r.selectMs)));
    line('select reply: command endpoint', ...theirs.map((r) => rate(r.bytes, r.selectMs)));
    line('request body: extension, first call', ...mine.map((r) => rate(r.bytes, r.firstSendMs)));
    line('request body: extension', ...mine.map((r) => rate(r.bytes, r.sendMs)));
    line('request body: command endpoint', ...theirs.map((r) => rate(r.bytes, r.sendMs)));
  }
  console.log();
  const ms = (value) => `${value.toFixed(3)} ms`.padStart(13);
  line('one small select (round trip): extension', ms(withExtension.smallMs));
  line('one small select (round trip): endpoint', ms(endpointOnly.smallMs));
} finally {
  await rm(work, { recursive: true, force: true });
}
