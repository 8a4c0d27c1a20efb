// Runs in the real window for bench/bridge-window.mjs (the body of an async function): large
// select replies and large request bodies through window.__QUILLMERE__, at 1, 8 and 32 MB, of
// two texts: Spanish prose (as a library holds) and a line of many scripts and emoji. Each table
// bench_<text>_<MB> holds rows of 60,000 characters, so that the bench can read the same rows
// in-process afterwards. The first call of each, then the median of the five after it; every
// reply is checked.
const invoke = window.__QUILLMERE__.invoke;
const db = 'sqlite:quillmere.db';
await invoke('plugin:sql|load', { db });
const TEXTS = {
  prose:
    'La lluvia golpeaba los cristales de la torre mientras Ilvana repasaba el mapa, contando en ' +
    'silencio los pasos que la separaban del puerto. «¿Cuántos?», preguntó. ',
  scripts:
    'Ilvana repasaba el mapa — «¿cuántos pasos?» — Ωμέγα, Южный ветер, שָׁלוֹם, مرحبا, 風の谷, 😀🐉 ' +
    'l\'été \\ "citas" \t tab.\n',
};
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const timed = async (action) => {
  const start = performance.now();
  await action();
  return performance.now() - start;
};
const utf8Bytes = (text) => new TextEncoder().encode(text).length;
const results = [];
for (const [kind, piece] of Object.entries(TEXTS)) {
  const rowText = piece.repeat(Math.ceil(60000 / piece.length)).slice(0, 60000);
  for (const mb of [1, 8, 32]) {
    const table = `bench_${kind}_${mb}`;
    const rows = Math.ceil((mb * 1e6) / utf8Bytes(rowText));
    await invoke('plugin:sql|execute', { db, query: `DROP TABLE IF EXISTS ${table}`, values: [] });
    const create = `CREATE TABLE ${table} (id INTEGER PRIMARY KEY, body TEXT)`;
    await invoke('plugin:sql|execute', { db, query: create, values: [] });
    for (let i = 0; i < rows; i++)
      await invoke('plugin:sql|execute', { db, query: `INSERT INTO ${table} (body) VALUES ($1)`, values: [rowText] });
    const select = async () => {
      const got = await invoke('plugin:sql|select', { db, query: `SELECT * FROM ${table}`, values: [] });
      if (got.length !== rows || got.some((row) => row.body !== rowText)) throw new Error(`${table}: rows changed`);
    };
    const body = rowText.repeat(rows);
    const points = rows * [...rowText].length;
    const send = async () => {
      const query = 'SELECT length($1) AS n, substr($1, -200) AS tail';
      const [{ n, tail }] = await invoke('plugin:sql|select', { db, query, values: [body] });
      if (n !== points || tail !== [...body.slice(-400)].slice(-200).join(''))
        throw new Error(`${table}: request changed`);
    };
    const firstSelectMs = await timed(select);
    const firstSendMs = await timed(send);
    const selectMs = [];
    const sendMs = [];
    for (let run = 0; run < 5; run++) {
      selectMs.push(await timed(select));
      sendMs.push(await timed(send));
    }
    results.push({
      ...{ kind, mb, table, bytes: utf8Bytes(body), firstSelectMs, firstSendMs },
      ...{ selectMs: median(selectMs), sendMs: median(sendMs) },
    });
  }
}
// Small calls, one after another (the latency of a round trip).
const small = async () => {
  for (let i = 0; i < 300; i++) await invoke('plugin:sql|select', { db, query: 'SELECT $1 AS n', values: [i] });
};
await small();
const smallMs = median([await timed(small), await timed(small), await timed(small)]) / 300;
return { smallMs, bulk: typeof window.__QUILLMERE_BULK__ === 'function', results };
