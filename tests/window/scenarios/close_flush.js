// A page with a save still pending when the window is asked to close: the host waits for it.
const invoke = window.__QUILLMERE__.invoke;
const db = 'sqlite:quillmere.db';
await invoke('plugin:sql|load', { db });
await invoke('plugin:sql|execute', { db, query: 'CREATE TABLE IF NOT EXISTS saved (text TEXT)', values: [] });
window.__quillmereFlush = async () => {
  await new Promise((r) => setTimeout(r, 600));
  await invoke('plugin:sql|execute', { db, query: 'INSERT INTO saved (text) VALUES ($1)', values: ['última frase'] });
};
return 'ready';
