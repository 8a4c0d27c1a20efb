// Runs in the real window for bench/world-graph-window.mjs (the body of an async function), once
// per page load: on the first (the dashboard) it seeds one novel with the entries the bench asks
// for (location.hash "#<count>", spread over the six kinds of the graph, with one link for every
// ten entries) and opens the worldbuilding page; on the second it opens the world, then its
// connection graph, and "Organizar Mapa", timing each while every frame is watched.
const invoke = window.__QUILLMERE__.invoke;
const db = 'sqlite:quillmere.db';
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const frame = () => new Promise((resolve) => requestAnimationFrame(resolve));
const until = async (check) => {
  while (!check()) await frame();
};

if (!location.pathname.startsWith('/worldbuilding')) {
  const count = Number(location.hash.slice(1));
  await invoke('plugin:sql|load', { db });
  const ready = "SELECT count(*) AS n FROM sqlite_master WHERE name = 'world_relationships'";
  while ((await invoke('plugin:sql|select', { db, query: ready, values: [] }))[0].n === 0) await sleep(100);
  const [, novel] = await invoke('plugin:sql|execute', {
    db,
    query: "INSERT INTO novels (title, saga) VALUES ('Grafo', 'Banco')",
    values: [],
  });
  const kinds = [
    ['characters', 'name', 'char'],
    ['locations', 'name', 'loc'],
    ['factions', 'name', 'fac'],
    ['magic_systems', 'name', 'magic'],
    ['timeline_events', 'title', 'time'],
    ['items', 'name', 'item'],
  ];
  const statements = Array.from({ length: count }, (_, i) => {
    const [table, name, prefix] = kinds[i % kinds.length];
    return { query: `INSERT INTO ${table} (novel_id, ${name}) VALUES ($1, $2)`, values: [novel, `${prefix} ${i}`] };
  });
  await invoke('plugin:sql|execute_batch', { db, statements });
  const ids = [];
  for (const [table, , prefix] of kinds) {
    const rows = await invoke('plugin:sql|select', { db, query: `SELECT id FROM ${table}`, values: [] });
    ids.push(...rows.map((row) => `${prefix}-${row.id}`));
  }
  const links = Array.from({ length: Math.floor(count / 10) }, (_, i) => ({
    query: 'INSERT INTO world_relationships (id, novel_id, source, target, label) VALUES (?, ?, ?, ?, ?)',
    values: [`manual-${i}`, novel, ids[(i * 7) % ids.length], ids[(i * 13 + 5) % ids.length], `enlace ${i}`],
  }));
  await invoke('plugin:sql|execute_batch', { db, statements: links });
  location.href = '/worldbuilding';
  return 'seeded';
}

// Every frame's time, so that the longest gap between two frames tells how long the page froze.
const frames = [];
let watching = true;
(async () => {
  while (watching) frames.push(await frame());
})();
/** The longest gap between frames since the given time. */
const longestGap = (since) => {
  let longest = 0;
  let previous = since;
  for (const time of frames.filter((t) => t >= since)) {
    longest = Math.max(longest, time - previous);
    previous = time;
  }
  return longest;
};

await until(() => document.querySelector('[data-testid="world-card"]'));
document.querySelector('[data-testid="world-card"]').click();
await until(() => document.body.innerText.includes('Conectividad de Proyectos'));
await sleep(1000);

const card = [...document.querySelectorAll('[data-testid="world-module"]')].find((c) =>
  c.textContent.includes('Grafo de Conexiones'),
);
const opened = performance.now();
card.click();
await until(() => document.querySelector('.react-flow__node'));
const firstNode = performance.now() - opened;
const nodesDrawn = document.querySelectorAll('.react-flow__node').length;
// Settled: the nodes drawn and the view have not changed for one second.
const signature = () =>
  `${document.querySelectorAll('.react-flow__node').length} ${document.querySelector('.react-flow__viewport')?.style.transform}`;
let settledAt = performance.now();
for (let last = signature(); performance.now() - settledAt < 1000; await frame()) {
  const now = signature();
  if (now !== last) [last, settledAt] = [now, performance.now()];
}
const openGap = longestGap(opened);

const places = () => [...document.querySelectorAll('.react-flow__node')].map((node) => node.style.transform).join(' ');
const before = places();
const organizing = performance.now();
document.querySelector('button[aria-label="Organizar Mapa"]').click();
await until(() => places() !== before);
const organized = performance.now() - organizing;
await sleep(1500);
const organizeGap = longestGap(organizing);
watching = false;

return {
  firstNode,
  settled: settledAt - opened,
  nodesDrawn,
  openGap,
  organized,
  organizeGap,
};
