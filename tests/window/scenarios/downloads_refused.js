// First load (the dashboard, which has set the database up): a novel with one chapter, then the library.
const invoke = window.__QUILLMERE__.invoke;
const db = 'sqlite:quillmere.db';
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
await invoke('plugin:sql|load', { db });
for (let i = 0; i < 100; i++) {
  const rows = await invoke('plugin:sql|select', { db, query: "SELECT count(*) AS n FROM sqlite_master WHERE name = 'chapters'", values: [] });
  if (rows[0].n === 1) break;
  await sleep(100);
}
const [, novel] = await invoke('plugin:sql|execute', { db, query: "INSERT INTO novels (title) VALUES ('El viaje')", values: [] });
await invoke('plugin:sql|execute', {
  db,
  query: "INSERT INTO chapters (novel_id, title, content, characters, order_index, word_count, metadata) VALUES ($1, 'Uno', '<p>Había una vez</p>', '[]', 1, 3, '{}')",
  values: [novel],
});
location.href = '/novelas';
return 'seeded';
