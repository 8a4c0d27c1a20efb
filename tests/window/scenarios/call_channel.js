// The window's transport, the replying message channel: no call goes to the command endpoint;
// a large reply and a large body come back whole (every script, emoji, every byte value); a
// refusal keeps its text; a message with a wrong key is answered with nothing and runs nothing;
// a malformed one is rejected.
const invoke = window.__QUILLMERE__.invoke;
const realFetch = window.fetch;
let endpointCalls = 0;
window.fetch = (input, init) => {
  if (String(input).includes('/__ipc/')) endpointCalls += 1;
  return realFetch(input, init);
};
const db = 'sqlite:quillmere.db';
await invoke('plugin:sql|load', { db });
const line = 'Ilvana — ñandú «mapa» Ωμέγα Москва שלום مرحبا 漢字 👩‍💻 \u0000\n';
const text = line.repeat(Math.ceil(8e6 / line.length));
const query = 'SELECT $1 AS t, length(CAST($1 AS BLOB)) AS n';
const [row] = await invoke('plugin:sql|select', { db, query, values: [text] });
const textWhole = row.t === text && row.n === new TextEncoder().encode(text).length;

const bytes = new Uint8Array(1 << 20).map((_, i) => (i * 7) % 256);
await invoke('plugin:fs|mkdir', { path: 'Quillmere', options: { baseDir: 6, recursive: true } });
await invoke('plugin:fs|write_file', bytes.subarray(1), {
  headers: { path: encodeURIComponent('Quillmere/call.bin'), options: JSON.stringify({ baseDir: 6 }) },
});
const docs = await invoke('plugin:path|resolve_directory', { directory: 6 });
const back = new Uint8Array(await invoke('plugin:fs|read_file', { path: docs + '/Quillmere/call.bin' }));
const bytesWhole = back.length === bytes.length - 1 && back.every((b, i) => b === bytes[i + 1]);

const refused = await invoke('plugin:sql|close', { db }).then(
  () => 'resolved',
  (e) => e,
);
const channel = window.webkit.messageHandlers.quillmereCall;
const stolen = JSON.stringify({ db, query: 'CREATE TABLE stolen (x)', values: [] });
const wrongKey = await channel.postMessage({ cmd: 'plugin:sql|execute', key: '0'.repeat(64), payload: stolen });
const tables = await invoke('plugin:sql|select', {
  db,
  query: "SELECT count(*) AS n FROM sqlite_master WHERE name = 'stolen'",
  values: [],
});
const malformed = await channel.postMessage({ cmd: 7 }).then(
  () => 'resolved',
  () => 'rejected',
);
return [endpointCalls, textWhole, bytesWhole, refused, wrongKey, tables[0].n, malformed];
