// The world connection graph in the real window (quillmere-windowtest, under the X display of
// DISPLAY): one novel with 10,000 entries over the six kinds of the graph (and one link for every
// ten), beside the same with 500 measured in the same run. The page's part is
// bench/world-graph-window.page.js. Per size, the median over the runs of: the hub card's click
// until the first node is drawn, until the drawn nodes and the view are still, the longest gap
// between two frames meanwhile, and "Organizar Mapa" until the nodes move, with its longest gap.
// Prints the figures; asserts nothing.
//   DISPLAY=:NN node bench/world-graph-window.mjs [build-dir, default build] [runs, default 3]
import { spawn } from 'node:child_process';
import { existsSync } from 'node:fs';
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { repoRoot } from '../tests/e2e/support/host-process.mjs';
import { percentile, windowEnv } from './figures.mjs';

const buildDir = path.resolve(repoRoot, process.argv[2] ?? 'build');
const runs = Number(process.argv[3] ?? 3);
const app = path.join(buildDir, 'quillmere-windowtest');
if (!existsSync(app) || !process.env.DISPLAY) {
  console.error(`needs ${app} and a DISPLAY`);
  process.exit(1);
}
const script = path.join(repoRoot, 'bench/world-graph-window.page.js');

/** One run of the window with count entries: the page's figures. */
async function measure(count) {
  const home = await mkdtemp(path.join(tmpdir(), 'qm-bench-graph-'));
  const env = windowEnv(home);
  const child = spawn(app, ['--url', `index.html#${count}`, '--eval', script, '--eval', script], {
    env,
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  let output = '';
  child.stdout.on('data', (chunk) => (output += chunk));
  child.stderr.on('data', (chunk) => (output += chunk));
  try {
    for (let waited = 0; waited < 600_000; waited += 200) {
      const result = /^eval: (\{.*)$/m.exec(output);
      if (result) return JSON.parse(result[1]);
      if (child.exitCode !== null) break;
      await new Promise((resolve) => setTimeout(resolve, 200));
    }
    throw new Error(`no figures from the window: ${output}`);
  } finally {
    child.kill();
    await new Promise((resolve) => (child.exitCode !== null ? resolve() : child.once('exit', resolve)));
    await rm(home, { recursive: true, force: true });
  }
}

const sizes = [500, 10_000];
const figures = Object.fromEntries(sizes.map((size) => [size, []]));
for (let run = 0; run < runs; run++) for (const size of sizes) figures[size].push(await measure(size));
const median = (size, key) =>
  percentile(
    figures[size].map((result) => result[key]),
    50,
  );

const s = (ms) => `${(ms / 1000).toFixed(2)} s`.padStart(9);
console.log(`World connection graph, real window, median of ${runs} runs (one link for every ten entries)`);
console.log(
  `${''.padEnd(52)}${sizes.map((size) => `${size.toLocaleString('en')} entries`.padStart(16)).join('')}   ratio`,
);
const rows = [
  ['hub card click -> first node drawn (goal 2 s)', 'firstNode'],
  ['hub card click -> nodes and view still', 'settled'],
  ['  longest gap between frames meanwhile', 'openGap'],
  ['"Organizar Mapa" click -> nodes moved', 'organized'],
  ['  longest gap between frames meanwhile', 'organizeGap'],
];
for (const [label, key] of rows) {
  const cells = sizes.map((size) => s(median(size, key)).padStart(16));
  console.log(`${label.padEnd(52)}${cells.join('')}   ${(median(10_000, key) / median(500, key)).toFixed(2)}`);
}
console.log(`nodes drawn at first: ${sizes.map((size) => median(size, 'nodesDrawn')).join(' / ')}`);
