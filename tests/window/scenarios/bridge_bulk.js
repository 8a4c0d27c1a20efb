// Large bodies and replies through the window's bridge extension: texts of every script, emoji,
// quotes, controls and NUL go in whole and come back the same; bytes that are no UTF-8 stored in
// the database come back replaced; raw bytes of every value go and come back; the extension's
// function can be neither replaced nor removed by a page script.
const bulk = window.__QUILLMERE_BULK__;
const out = [typeof bulk];
window.__QUILLMERE_BULK__ = () => Promise.resolve(['ok', 'application/json', new ArrayBuffer(0)]);
delete window.__QUILLMERE_BULK__;
out.push(window.__QUILLMERE_BULK__ === bulk);

const invoke = window.__QUILLMERE__.invoke;
const db = 'sqlite:quillmere.db';
await invoke('plugin:sql|load', { db });
await invoke('plugin:sql|execute', { db, query: 'CREATE TABLE big (id INTEGER PRIMARY KEY, body TEXT, n INTEGER)', values: [] });
const line =
  'Ilvana — «¿cuántos pasos?» Ωμέγα Южный ветер שָׁלוֹם مرحبا 風の谷 한국어 हिन्दी ไทย 😀🐉👩🏽‍🚀 é\u0301 ' +
  "l'été \\ \"citas\" \t\u0007\u0000 fin\n";
const texts = [line.repeat(Math.ceil(4e6 / line.length)), line.repeat(3), line.repeat(Math.ceil(70000 / line.length))];
for (const text of texts)
  await invoke('plugin:sql|execute', { db, query: 'INSERT INTO big (body, n) VALUES ($1, $2)', values: [text, text.length] });
// Two long texts in one call, one of them under a key that a JSON pointer escapes.
await invoke('plugin:sql|execute', {
  db,
  query: 'INSERT INTO big (body, n) VALUES ($1, $2), ($3, $4)',
  values: [texts[2], 1, texts[0], 2],
});
const rows = await invoke('plugin:sql|select', { db, query: 'SELECT body, n FROM big ORDER BY id', values: [] });
out.push(rows.length, rows[0].body === texts[0], rows[1].body === texts[1], rows[2].body === texts[2]);
out.push(rows[3].body === texts[2], rows[4].body === texts[0]);

// Bytes that are no UTF-8, stored by SQL: each bad byte comes back as U+FFFD, the rest kept.
const [{ broken }] = await invoke('plugin:sql|select', {
  db,
  query: "SELECT replace(printf('%.200000c', 'x'), 'x', CAST(x'C3B141FF' AS TEXT)) AS broken",
  values: [],
});
out.push(broken.length, broken === 'ñA\uFFFD'.repeat(200000));

// Raw bytes of every value, 3 MB, written and read back as a file.
const docs = await invoke('plugin:path|resolve_directory', { directory: 6 });
await invoke('plugin:fs|mkdir', { path: 'Quillmere', options: { baseDir: 6, recursive: true } });
const bytes = new Uint8Array(3 << 20).map((_, i) => (i * 7 + (i >> 8)) & 255);
await invoke('plugin:fs|write_file', bytes, {
  headers: { path: encodeURIComponent('Quillmere/bytes.bin'), options: JSON.stringify({ baseDir: 6 }) },
});
const back = new Uint8Array(await invoke('plugin:fs|read_file', { path: docs + '/Quillmere/bytes.bin' }));
out.push(back.length, back.every((b, i) => b === bytes[i]));
out.push(new TextEncoder().encode(texts[0]).length);
return out;
