// Keystroke to pixels in the real window (quillmere-windowtest, under the X display of DISPLAY):
// a chapter of 5,000, 50,000 and 100,000 words (20-word lexicon) open in the writing session, the
// caret at its end; bench_keystroke presses keys through XTEST and grabs the window until its
// pixels change, so each figure holds everything the key costs, the web view's own work included.
// The floor, measured in the same run and interleaved with it: bench_floor (a bare GTK 3 +
// WebKitGTK window) showing the same HTML in a bare editable element, spell-checked in the same
// language, typed into the same way. Caret blinking is off in both (GTK settings), so only the keys
// change the pixels. Prints medians and 95th percentiles of every size and the ratios to the floor
// (at the same size and at 5,000 words); asserts nothing. After each run of the app the stored
// chapter is checked to hold the typed text. Each run also times the opening: in the app from the
// click on the chapter's card until its text is painted, in the floor from setting the HTML into
// its bare element until painted (inside the page, like bench/scale.mjs), with the longest gap
// between frames in the two seconds after.
//   DISPLAY=:NN node bench/keystroke-window.mjs [build-dir, default build] [keys per run, default 120]
//        [runs per size, default 3]
// QM_KEYSTROKE_SIZES=5000,... picks the sizes; QM_KEYSTROKE_SHOTS=<folder> keeps a picture of each window after typing.
// QM_KEYSTROKE_PHASES=1 also splits each key's work inside the web process into phases from the
// page's own clocks (bench/keystroke-phases.page.js; it forces the frame's layout early to time it).
import { execFile, spawn } from 'node:child_process';
import { existsSync, readFileSync } from 'node:fs';
import { mkdir, mkdtemp, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { promisify } from 'node:util';
import { repoRoot } from '../tests/e2e/support/host-process.mjs';
import { chapterHtml, countWords, LEXICON } from './chapterText.mjs';
import { percentile, windowEnv } from './figures.mjs';

const run = promisify(execFile);
const buildDir = path.resolve(repoRoot, process.argv[2] ?? 'build');
const keys = Number(process.argv[3] ?? 120);
const runs = Number(process.argv[4] ?? 3);
const SIZES = (process.env.QM_KEYSTROKE_SIZES ?? '5000,50000,100000').split(',').map(Number);
const WARM_UP = 5;
const PHASES = Boolean(process.env.QM_KEYSTROKE_PHASES);
const PHASE_SCRIPT = PHASES ? readFileSync(path.join(repoRoot, 'bench/keystroke-phases.page.js'), 'utf8') : '';
const GAP_MS = 120;
const program = (name) => path.join(buildDir, name);
for (const name of ['quillmere-windowtest', 'bench_floor', 'bench_keystroke'])
  if (!existsSync(program(name))) {
    console.error(`no ${program(name)}: build the targets quillmere-windowtest, bench_floor and bench_keystroke`);
    process.exit(1);
  }
if (!process.env.DISPLAY) {
  console.error('needs a DISPLAY (an Xvfb with a window manager)');
  process.exit(1);
}
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

/** A fresh home for one run, with caret blinking off. */
async function freshHome() {
  const home = await mkdtemp(path.join(tmpdir(), 'qm-bench-keys-'));
  await mkdir(path.join(home, 'config', 'gtk-3.0'), { recursive: true });
  await writeFile(path.join(home, 'config', 'gtk-3.0', 'settings.ini'), '[Settings]\ngtk-cursor-blink = false\n');
  return home;
}

/** Starts a program in a home of its own; resolves its output as it comes. */
function start(file, args, home) {
  const child = spawn(file, args, {
    env: { ...windowEnv(home), LIBGL_ALWAYS_SOFTWARE: '1', G_MESSAGES_DEBUG: 'quillmere' },
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  const state = { child, output: '' };
  child.stdout.on('data', (chunk) => (state.output += chunk));
  child.stderr.on('data', (chunk) => (state.output += chunk));
  return state;
}

async function waitForOutput(state, pattern, seconds = 120) {
  for (let i = 0; i < seconds * 10; i++) {
    if (pattern.test(state.output)) return;
    if (state.child.exitCode !== null) throw new Error(`ended early:\n${state.output}`);
    await sleep(100);
  }
  throw new Error(`no ${pattern} in:\n${state.output}`);
}

async function windowOf(title) {
  const { stdout } = await run('xdotool', ['search', '--sync', '--onlyvisible', '--name', `^${title}$`]);
  return stdout.trim().split('\n')[0];
}

/** Keystroke-to-pixels figures of the window, without the warm-up keys; with QM_KEYSTROKE_SHOTS, its picture after them. */
async function typeInto(windowId, name) {
  await run('xdotool', ['windowactivate', '--sync', windowId]).catch(() => {});
  const { stdout } = await run(program('bench_keystroke'), [windowId, String(keys + WARM_UP), String(GAP_MS)]);
  const shots = process.env.QM_KEYSTROKE_SHOTS;
  if (shots) await run('import', ['-window', windowId, path.join(shots, `${name}.png`)]);
  const lines = stdout.trim().split('\n').slice(WARM_UP);
  const missed = lines.filter((line) => line === '-').length;
  if (missed > 0) console.log(`  (${missed} keys changed nothing within 2 s)`);
  return lines.filter((line) => line !== '-').map(Number);
}

async function stop(state, home) {
  state.child.kill();
  await sleep(300);
  await rm(home, { recursive: true, force: true }).catch(async () => {
    await sleep(1000);
    await rm(home, { recursive: true, force: true });
  });
}

// In the dashboard's page (which has laid the tables out): a novel with the lexicon and the chapter, then its workspace.
const seedScript = (html, words) => `
const invoke = window.__QUILLMERE__.invoke;
const db = 'sqlite:quillmere.db';
await invoke('plugin:sql|load', { db });
for (let i = 0; i < 300; i++) {
  const rows = await invoke('plugin:sql|select', { db, query: "SELECT count(*) AS n FROM sqlite_master WHERE name = 'lexicon'", values: [] });
  if (rows[0].n === 1) break;
  await new Promise((r) => setTimeout(r, 100));
}
const [, novel] = await invoke('plugin:sql|execute', { db, query: "INSERT INTO novels (title) VALUES ('Banco de teclas')", values: [] });
for (const word of ${JSON.stringify(LEXICON)})
  await invoke('plugin:sql|execute', { db, query: "INSERT INTO lexicon (novel_id, word, type) VALUES ($1, $2, 'fantasy')", values: [novel, word] });
await invoke('plugin:sql|execute', {
  db,
  query: "INSERT INTO chapters (novel_id, title, content, characters, order_index, word_count, metadata) VALUES ($1, 'Capítulo largo', $2, '[]', 1, $3, '{}')",
  values: [novel, ${JSON.stringify(html)}, ${words}],
});
location.href = '/novelas/editor?id=' + novel;
return 'seeded';
`;

// In the page: resolves, once isShown() holds, with the time from \`since\` until the next frame has
// been painted, and the longest gap between frames in the two seconds after it.
const MEASURE_OPENING = `
async function measureOpening(since, isShown) {
  const afterFrame = () => new Promise((resolve) => requestAnimationFrame(() => {
    const channel = new MessageChannel();
    channel.port1.onmessage = () => resolve(performance.now());
    channel.port2.postMessage(0);
  }));
  if (!isShown())
    await new Promise((resolve) => {
      const observer = new MutationObserver(() => isShown() && (observer.disconnect(), resolve()));
      observer.observe(document.body, { childList: true, subtree: true });
    });
  const painted = await afterFrame();
  let last = painted;
  let gap = 0;
  while (last - painted < 2000) {
    const now = await new Promise((resolve) => requestAnimationFrame(() => resolve(performance.now())));
    gap = Math.max(gap, now - last);
    last = now;
  }
  return { openMs: painted - since, gapMs: gap };
}
`;

// With QM_KEYSTROKE_PHASES, the phases of the keys typed, stored in a table of their own.
const PHASES_TO_TABLE = PHASES
  ? `${PHASE_SCRIPT}
recordKeyPhases(${WARM_UP} + ${keys}, ${WARM_UP}).then(async (phases) => {
  const invoke = window.__QUILLMERE__.invoke;
  const db = 'sqlite:quillmere.db';
  await invoke('plugin:sql|execute', { db, query: 'CREATE TABLE bench_key_phases (phases TEXT)', values: [] });
  await invoke('plugin:sql|execute', { db, query: 'INSERT INTO bench_key_phases VALUES ($1)', values: [JSON.stringify(phases)] });
});`
  : '';

// In the workspace: opens the chapter (timed from the click event until its text is painted), then
// puts the caret at the end of its text, on screen.
const OPEN_SCRIPT = `
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const find = async (selector) => {
  for (let i = 0; i < 600; i++) {
    const el = document.querySelector(selector);
    if (el) return el;
    await sleep(100);
  }
  throw new Error('not found: ' + selector);
};
${MEASURE_OPENING}
const card = await find('[data-testid="chapter-card"]');
await sleep(1000);
let since = 0;
window.addEventListener('click', () => (since = performance.now()), { capture: true, once: true });
card.click();
const opening = await measureOpening(since, () => document.querySelectorAll('.ProseMirror p').length >= 4);
const editable = document.querySelector('.ProseMirror');
editable.focus();
const range = document.createRange();
range.selectNodeContents(editable.lastElementChild);
range.collapse(false);
getSelection().removeAllRanges();
getSelection().addRange(range);
editable.lastElementChild.scrollIntoView({ block: 'center' });
await sleep(1500);
${PHASES_TO_TABLE}
return { ready: true, ...opening };
`;

/** The phases the app's page stored (the warm-up keys left out). */
async function storedPhases(database) {
  for (let i = 0; i < 50; i++) {
    const { stdout } = await run('sqlite3', [database, 'SELECT phases FROM bench_key_phases']).catch(() => ({
      stdout: '',
    }));
    if (stdout.trim()) return [JSON.parse(stdout)];
    await sleep(100);
  }
  console.log('  (no phases stored by the page)');
  return [];
}

async function measureApp(words) {
  const html = chapterHtml(words);
  const home = await freshHome();
  await writeFile(path.join(home, 'seed.js'), seedScript(html, countWords(html)));
  await writeFile(path.join(home, 'open.js'), OPEN_SCRIPT);
  const state = start(
    program('quillmere-windowtest'),
    ['--eval', path.join(home, 'seed.js'), '--eval', path.join(home, 'open.js')],
    home,
  );
  try {
    await waitForOutput(state, /eval: \{"ready"|eval error/);
    if (/eval error/.test(state.output)) throw new Error(state.output);
    const opening = JSON.parse(/^eval: (\{"ready".*)$/m.exec(state.output)[1]);
    await waitForOutput(state, /spell checking:/, 30);
    const typed = await typeInto(await windowOf('Quillmere'), `app-${words}`);
    // The typed text reached the chapter: the stored row ends with the last letters typed.
    await sleep(2000);
    const database = path.join(home, 'data', 'com.tolvane.quillmere', 'quillmere.db');
    const { stdout } = await run('sqlite3', [
      database,
      "SELECT word_count FROM chapters WHERE title = 'Capítulo largo'",
    ]);
    const typedWords = Number(stdout.trim()) - countWords(html);
    if (!(typedWords > keys / 10)) throw new Error(`the typed text was not stored (${stdout.trim()} words)`);
    const phases = PHASES ? await storedPhases(database) : [];
    return { typed, opening, phases };
  } finally {
    await stop(state, home);
  }
}

// The floor's page: the same HTML set into a bare editable element the size of the editor's column
// (timed like the chapter's opening, and told through the page's title), then the caret at its end,
// on screen.
const floorPage = (html) => `<!doctype html><html lang="es"><body style="margin:0">
<div id="bare" contenteditable="true" spellcheck="true" lang="es-MX" style="max-width:48rem;margin:auto;font:18px serif"></div>
<script>
${MEASURE_OPENING}
setTimeout(async () => {
  const bare = document.getElementById('bare');
  const since = performance.now();
  bare.innerHTML = ${JSON.stringify(html)};
  const opening = await measureOpening(since, () => true);
  bare.focus();
  const range = document.createRange();
  range.selectNodeContents(bare.lastElementChild);
  range.collapse(false);
  getSelection().removeAllRanges();
  getSelection().addRange(range);
  bare.lastElementChild.scrollIntoView({ block: 'center' });
  document.title = JSON.stringify(opening);
  ${PHASES ? `recordKeyPhases(${WARM_UP} + ${keys}, ${WARM_UP}).then((phases) => (document.title = 'phases ' + JSON.stringify(phases)));` : ''}
}, 1000);
${PHASE_SCRIPT}
</script></body></html>`;

async function measureFloor(words) {
  const home = await freshHome();
  const page = path.join(home, 'page.html');
  await writeFile(page, floorPage(chapterHtml(words)));
  const state = start(program('bench_floor'), [page, 'es_MX'], home);
  try {
    await waitForOutput(state, /^title \{/m);
    const opening = JSON.parse(/^title (\{.*)$/m.exec(state.output)[1]);
    await sleep(1000);
    const typed = await typeInto(await windowOf('Floor'), `floor-${words}`);
    if (PHASES)
      await waitForOutput(state, /^title phases .*\}$/m, 10).catch(() => console.log('  (no phases from the floor)'));
    const phases = PHASES ? [JSON.parse(/^title phases (.*)$/m.exec(state.output)?.[1] ?? '{"keys":0}')] : [];
    return { typed, opening, phases };
  } finally {
    await stop(state, home);
  }
}

const results = new Map(
  SIZES.map((words) => [words, { app: [], floor: [], appOpen: [], floorOpen: [], appPhases: [], floorPhases: [] }]),
);
for (let round = 1; round <= runs; round++) {
  for (const words of SIZES) {
    const result = results.get(words);
    const floor = await measureFloor(words);
    const app = await measureApp(words);
    result.floor.push(...floor.typed);
    result.app.push(...app.typed);
    result.floorOpen.push(floor.opening);
    result.appOpen.push(app.opening);
    result.floorPhases.push(...floor.phases);
    result.appPhases.push(...app.phases);
    console.log(`run ${round}, ${words.toLocaleString('en')} words: ${result.app.length} keys in the app so far`);
  }
}

const ms = (value) => `${value.toFixed(1)} ms`.padStart(9);
const ratio = (value, base) => `${(value / base).toFixed(2)}x`.padStart(7);
const base = results.get(SIZES[0]).floor;
const [baseMedian, baseP95] = [percentile(base, 50), percentile(base, 95)];
console.log(`\nkeystroke to pixels in the real window, ${runs} runs x ${keys} keys per size, interleaved`);
console.log(
  `${'words'.padEnd(9)} ${'floor med'.padStart(9)} ${'p95'.padStart(9)} ${'app med'.padStart(9)} ${'p95'.padStart(9)}` +
    `  ${'app/floor'.padStart(9)} ${'p95'.padStart(7)}  app/floor at ${SIZES[0].toLocaleString('en')}: med, p95`,
);
for (const [words, { app, floor }] of results) {
  const [am, ap, fm, fp] = [percentile(app, 50), percentile(app, 95), percentile(floor, 50), percentile(floor, 95)];
  console.log(
    `${words.toLocaleString('en').padEnd(9)} ${ms(fm)} ${ms(fp)} ${ms(am)} ${ms(ap)}  ${ratio(am, fm).padStart(9)} ${ratio(ap, fp)}` +
      `  ${ratio(am, baseMedian)} ${ratio(ap, baseP95)}`,
  );
}

console.log(`\nopening the chapter in the real window (medians of ${runs} runs): from the click on its card until its`);
console.log('text is painted, and the longest gap between frames in the 2 s after; the floor sets the same HTML');
console.log('into its bare editable element, timed the same way inside the page');
console.log(
  `${'words'.padEnd(9)} ${'floor'.padStart(9)} ${'app'.padStart(9)}  ${'app/floor'.padStart(9)}  longest frame gap: floor, app`,
);
for (const [words, { appOpen, floorOpen }] of results) {
  const median = (list, key) =>
    percentile(
      list.map((entry) => entry[key]),
      50,
    );
  const [fo, ao] = [median(floorOpen, 'openMs'), median(appOpen, 'openMs')];
  console.log(
    `${words.toLocaleString('en').padEnd(9)} ${ms(fo)} ${ms(ao)}  ${ratio(ao, fo).padStart(9)}  ${ms(median(floorOpen, 'gapMs'))} ${ms(median(appOpen, 'gapMs'))}`,
  );
}

if (PHASES) {
  const names = ['key', 'edit', 'script', 'apply', 'view', 'wait', 'selection', 'layout', 'paint', 'total'];
  console.log(
    "\nwhere each key's time goes inside the web process (means, ms, of clocks in 1 ms steps; bench/keystroke-phases.page.js)",
  );
  console.log(`${'words'.padEnd(9)} ${'who'.padEnd(6)} ${names.map((name) => name.padStart(7)).join(' ')}`);
  for (const [words, { appPhases, floorPhases }] of results)
    for (const [who, list] of [
      ['floor', floorPhases],
      ['app', appPhases],
    ]) {
      const count = list.reduce((sum, sums) => sum + sums.keys, 0);
      const mean = (name) => list.reduce((sum, sums) => sum + (sums[name] ?? 0), 0) / count;
      if (count > 0)
        console.log(
          `${words.toLocaleString('en').padEnd(9)} ${who.padEnd(6)} ${names.map((name) => mean(name).toFixed(1).padStart(7)).join(' ')}`,
        );
    }
}
