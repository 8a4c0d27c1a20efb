// First load (the dashboard, which sets the database up). First run: a novel; second run: the
// same novel again (its id kept in the page's storage). Either way, then its workspace.
const invoke = window.__QUILLMERE__.invoke;
const db = 'sqlite:quillmere.db';
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
let novel = Number(localStorage.getItem('qn-novel'));
if (!novel) {
  await invoke('plugin:sql|load', { db });
  for (let i = 0; i < 100; i++) {
    const rows = await invoke('plugin:sql|select', { db, query: "SELECT count(*) AS n FROM sqlite_master WHERE name = 'novels'", values: [] });
    if (rows[0].n === 1) break;
    await sleep(100);
  }
  [, novel] = await invoke('plugin:sql|execute', { db, query: "INSERT INTO novels (title) VALUES ('Notas de ventana')", values: [] });
  localStorage.setItem('qn-novel', String(novel));
}
location.href = '/novelas/editor?id=' + novel;
return 'workspace';
