// The library the backup benchmarks use (about 100 MB, made with the sqlite3 shell) and the
// process measures they share.
import { execFile } from 'node:child_process';
import { readdir, readFile, writeFile } from 'node:fs/promises';

export const TABLES = [
  ...['novels', 'chapters', 'characters', 'locations', 'items', 'factions', 'magic_systems', 'cultures'],
  ...['timeline_events', 'bestiary_flora', 'settings', 'writing_stats', 'notes'],
];
const ENCYCLOPEDIA = TABLES.slice(3, 10);

// 5,000 words of HTML per chapter: a 15-word sentence 334 times, in paragraphs of ten.
const SENTENCE = 'La lluvia golpeaba los cristales de la torre mientras Ilvana repasaba el mapa en silencio. ';
export const FIXTURE = `
BEGIN;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20)
INSERT INTO novels (id, title, description, categories, tags, saga)
  SELECT i, 'Novela ' || i, 'Descripción de la novela ' || i, '["Fantasía"]', '[]', CASE WHEN i % 4 = 0 THEN 'Saga' END FROM n;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000)
INSERT INTO chapters (id, novel_id, title, content, summary, characters, order_index, word_count, metadata)
  SELECT i, (i - 1) / 150 + 1, 'Capítulo ' || i,
    replace(printf('%.34c', 'p'), 'p', '<p>' || replace(printf('%.10c', 's'), 's', '${SENTENCE}') || '</p>'),
    'Resumen ' || i, '[]', (i - 1) % 150 + 1, 5000, '{}' FROM n;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500)
INSERT INTO characters (id, novel_id, name, role, biography, metadata, secondary_novels)
  SELECT i, (i - 1) % 20 + 1, 'Personaje ' || i, 'secundario', '${SENTENCE.repeat(20)}', '{"traits":[]}', '[]' FROM n;
${ENCYCLOPEDIA.map(
  (table, t) => `WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ${t < 5 ? 286 : 285})
INSERT INTO ${table} (id, novel_id, ${table === 'timeline_events' ? 'title' : 'name'}, description, metadata, secondary_novels)
  SELECT i, (i - 1) % 20 + 1, 'Entrada ' || i, '${SENTENCE.repeat(5)}', '{}', '[]' FROM n;`,
).join('\n')}
WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 999)
INSERT INTO writing_stats (date, words_count, goal) SELECT date('2024-01-01', '+' || i || ' days'), 800 + i % 400, 1000 FROM n;
UPDATE settings SET name = 'Autora de prueba' WHERE id = 1;
COMMIT;`;

export function runScript(file, script) {
  return new Promise((resolve, reject) => {
    const child = execFile('sqlite3', ['-bail', '-cmd', '.timeout 5000', file], { maxBuffer: 1 << 30 }, (error) =>
      error ? reject(error) : resolve(),
    );
    child.stdin.end(script);
  });
}

/** The host process's pid, found by the data folder it was started with. */
export async function hostPid(dataDir) {
  for (const entry of await readdir('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    const cmdline = await readFile(`/proc/${entry}/cmdline`, 'utf8').catch(() => '');
    if (cmdline.split('\0').includes(dataDir) && cmdline.includes('quillmere-testhost')) return Number(entry);
  }
  throw new Error('test host process not found');
}
export const resetPeak = (pid) => writeFile(`/proc/${pid}/clear_refs`, '5');
export const peakRss = async (pid) =>
  Number(/VmHWM:\s+(\d+) kB/.exec(await readFile(`/proc/${pid}/status`, 'utf8'))[1]) * 1024;
