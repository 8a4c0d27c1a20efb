// The bridge's fallback transport, in a window without the bridge extension beside the executable:
// once a POST to the command endpoint fails, this and every later call go through the web view's
// script message channel.
const invoke = window.__QUILLMERE__.invoke;
const realFetch = window.fetch;
window.fetch = () => Promise.reject(new TypeError('endpoint unavailable'));
const db = 'sqlite:quillmere.db';
const out = {};
out.load = await invoke('plugin:sql|load', { db });
window.fetch = realFetch; // the bridge keeps to the message channel from now on
// A refusal whose text is built from bytes that are no UTF-8 (a file address of %FF%FE) is
// answered on a worker thread; the app stays up and the calls after it are answered too.
out.bytesRefused = await invoke('plugin:fs|read_file', { path: 'file:///a/%FF%FE' }).then(() => 'resolved', (e) => e);
await invoke('plugin:sql|execute', { db, query: 'CREATE TABLE IF NOT EXISTS t (s TEXT, n INTEGER)', values: [] });
out.insert = await invoke('plugin:sql|execute', { db, query: 'INSERT INTO t (s, n) VALUES ($1, $2)', values: ['ñandú', 7] });
out.rows = await invoke('plugin:sql|select', { db, query: 'SELECT s, n FROM t', values: [] });
out.refused = await invoke('plugin:sql|close', { db }).then(() => 'resolved', (e) => e);
const docs = await invoke('plugin:path|resolve_directory', { directory: 6 });
await invoke('plugin:fs|mkdir', { path: 'Quillmere', options: { baseDir: 6, recursive: true } });
await invoke('plugin:fs|write_file', new Uint8Array([0, 1, 2, 250, 255]), {
  headers: { path: encodeURIComponent('Quillmere/bytes.bin'), options: JSON.stringify({ baseDir: 6 }) },
});
const bytes = await invoke('plugin:fs|read_file', { path: docs + '/Quillmere/bytes.bin' });
out.bytes = Array.from(new Uint8Array(bytes));
// Plain values only: the window test tool's printout does not keep object key order.
const row = out.rows[0];
return [out.load, out.insert, Object.keys(row).join(','), row.s, row.n, out.refused, out.bytes, out.bytesRefused];
