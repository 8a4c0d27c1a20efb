// Runs in the real window's settings page for bench/backup-window.mjs (the body of an async
// function). It waits for the library the bench seeds, times the bridge, the backup and the
// restore, and tells the bench where each phase starts through a table of its own in the
// database, so that the bench can reset the processes' peak memory in between.
const invoke = window.__QUILLMERE__.invoke;
const db = 'sqlite:quillmere.db';
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const TABLES = [
  ...['novels', 'chapters', 'characters', 'locations', 'items', 'factions', 'magic_systems', 'cultures'],
  ...['timeline_events', 'bestiary_flora', 'settings', 'writing_stats', 'notes'],
];
await invoke('plugin:sql|load', { db });
const marks = async (name) =>
  (
    await invoke('plugin:sql|select', {
      db,
      query: 'SELECT count(*) AS n FROM bench_phase WHERE name = $1',
      values: [name],
    })
  )[0].n;
const ready = "SELECT count(*) AS n FROM sqlite_master WHERE name = 'bench_phase'";
while ((await invoke('plugin:sql|select', { db, query: ready, values: [] }))[0].n === 0) await sleep(200);
/** Tells the bench a phase starts and waits until it has reset its measures. */
async function phase(name) {
  await invoke('plugin:sql|execute', { db, query: 'INSERT INTO bench_phase (name) VALUES ($1)', values: [name] });
  while ((await marks(`go ${name}`)) === 0) await sleep(100);
}
const message = async (text) => {
  while (!document.body.innerText.includes(text)) await sleep(20);
};

// The bridge: the 13 plain selects (twice; the second counts), then one large request body.
let selectMs = 0;
let replyChars = 0;
for (let run = 0; run < 2; run++) {
  const start = performance.now();
  replyChars = 0;
  for (const table of TABLES) {
    const rows = await invoke('plugin:sql|select', { db, query: `SELECT * FROM ${table}`, values: [] });
    for (const row of rows) for (const value of Object.values(row)) replyChars += String(value).length;
  }
  selectMs = performance.now() - start;
}
const text = 'Ilvana repasaba el mapa. '.repeat(32e6 / 25);
let start = performance.now();
await invoke('plugin:sql|select', { db, query: 'SELECT length($1) AS n', values: [text] });
const requestMs = performance.now() - start;

// The backup: the archive handed to the download is kept for the restore.
let archive = null;
const createObjectURL = URL.createObjectURL.bind(URL);
URL.createObjectURL = (blob) => {
  if (blob instanceof Blob && blob.type === 'application/zip') archive = blob;
  return createObjectURL(blob);
};
await phase('backup');
start = performance.now();
[...document.querySelectorAll('button')].find((b) => b.textContent.includes('Descargar Backup Completo')).click();
await message('Copia de seguridad guardada en Descargas');
const backupMs = performance.now() - start;
const archiveBytes = archive ? archive.size : 0;

// The restore of that archive, picked as a file.
await phase('restore');
const picker = document.querySelector('input[type=file][accept=".zip"]');
const files = new DataTransfer();
files.items.add(new File([archive], 'Quillmere_Backup.zip', { type: 'application/zip' }));
picker.files = files.files;
start = performance.now();
picker.dispatchEvent(new Event('change', { bubbles: true }));
await message('Backup restaurado. Recargando sistema...');
const restoreMs = performance.now() - start;
await invoke('plugin:sql|execute', { db, query: 'INSERT INTO bench_phase (name) VALUES ($1)', values: ['done'] });
return { selectMs, replyChars, requestMs, requestChars: text.length, backupMs, archiveBytes, restoreMs };
