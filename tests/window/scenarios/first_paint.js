// First start: once the pages have laid the database out, a dark theme is stored for the next
// start. Next start: answers once the dashboard shows, with the theme it found.
const invoke = window.__QUILLMERE__.invoke;
const db = 'sqlite:quillmere.db';
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
await invoke('plugin:sql|load', { db });
let rows = [];
for (let i = 0; i < 200 && rows.length === 0; i++) {
  rows = await invoke('plugin:sql|select', { db, query: 'SELECT theme FROM settings WHERE id = 1', values: [] }).catch(
    () => [],
  );
  if (rows.length === 0) await sleep(100);
}
if (rows[0]?.theme !== 'midnight-nebula') {
  await invoke('plugin:sql|execute', { db, query: "UPDATE settings SET theme = 'midnight-nebula' WHERE id = 1", values: [] });
  return 'stored';
}
for (let i = 0; i < 200 && !document.querySelector('h1'); i++) await sleep(50);
return 'found ' + document.documentElement.style.getPropertyValue('--background');
