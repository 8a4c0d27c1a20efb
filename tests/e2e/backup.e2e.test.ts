// Backup and restore of the whole library from the settings page's system tab, in a real browser
// against the loopback test host. Archives are read with unzip, zipinfo and jq, the database with
// the sqlite3 shell. (The round trip of a library larger than 256 MiB is in backup-large.)
import { mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { createDeflateRaw, crc32 } from 'node:zlib';
import { strToU8, zipSync } from 'fflate';
import type { Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import * as steps from './support/backupSteps';
import { REFUSED, RESTORED, shell, TABLES } from './support/backupSteps';
import type { BrowserSession } from './support/browser';
import { invokeOk } from './support/invoke';
import { useHostAndBrowser } from './support/session';
import { eventually, type TestHost } from './support/testhost';

const DOCUMENT_KEYS = ['version', 'timestamp', ...TABLES.map((t) => (t === 'bestiary_flora' ? 'bestiary' : t))];
const OUTSIDE = ['chapter_snapshots', 'plot_edges', 'lexicon', 'world_relationships', 'timelines'];

let host: TestHost;
let browser: BrowserSession;
let page: Page;
let work: string;
/** Every console message of the page. */
const consoleTexts: string[] = [];

const scene = () => ({ page, host, work });
const sql = (statement: string) => steps.sqlOn(host, statement);
const dump = () => sql(`.dump ${TABLES.join(' ')}`);
const documentOf = async (archive: string) =>
  JSON.parse(await shell(`unzip -p '${archive}' database.json`)) as Record<string, Record<string, unknown>[]>;
const openSystemTab = () => steps.openSystemTab(scene());
const backup = () => steps.backup(scene());
const restore = (file: string, message: string) => steps.restore(scene(), file, message);

let written = 0;
async function archiveFile(bytes: Uint8Array): Promise<string> {
  const file = path.join(work, `archive-${++written}.zip`);
  await writeFile(file, bytes);
  return file;
}
const archiveOf = (document: unknown) => archiveFile(zipSync({ 'database.json': strToU8(JSON.stringify(document)) }));

/**
 * A ZIP whose database.json inflates to `size` zero bytes but declares `declared`: a few
 * hundred kilobytes on disk.
 */
async function bomb(size: number, declared: number): Promise<Uint8Array> {
  const deflate = createDeflateRaw({ level: 9 });
  const parts: Buffer[] = [];
  deflate.on('data', (part: Buffer) => parts.push(part));
  const finished = new Promise((resolve) => deflate.on('end', resolve));
  const chunk = Buffer.alloc(1 << 20);
  let crc = 0;
  for (let i = 0; i < size / chunk.length; i++) {
    deflate.write(chunk);
    crc = crc32(chunk, crc);
  }
  deflate.end();
  await finished;
  const data = Buffer.concat(parts);
  const name = Buffer.from('database.json');
  const local = Buffer.alloc(30);
  local.writeUInt32LE(0x04034b50, 0);
  local.writeUInt16LE(20, 4);
  local.writeUInt16LE(8, 8);
  local.writeUInt32LE(crc >>> 0, 14);
  local.writeUInt32LE(data.length, 18);
  local.writeUInt32LE(declared, 22);
  local.writeUInt16LE(name.length, 26);
  const central = Buffer.alloc(46);
  central.writeUInt32LE(0x02014b50, 0);
  central.writeUInt16LE(20, 4);
  central.writeUInt16LE(20, 6);
  local.copy(central, 8, 6, 30); // flags to name length, as in the local header
  const end = Buffer.alloc(22);
  end.writeUInt32LE(0x06054b50, 0);
  end.writeUInt16LE(1, 8);
  end.writeUInt16LE(1, 10);
  end.writeUInt32LE(46 + name.length, 12);
  end.writeUInt32LE(30 + name.length + data.length, 16);
  return Buffer.concat([local, name, data, central, name, end]);
}

/** A copy of the archive at `file` with the first "Ilvana" of its stored document made "Jlvana". */
async function changedByte(file: Promise<string> | string): Promise<Uint8Array> {
  const bytes = new Uint8Array(await readFile(await file));
  const at = Buffer.from(bytes).indexOf('Ilvana');
  if (at < 0) throw new Error('no Ilvana in the archive');
  bytes[at] = 'J'.charCodeAt(0);
  return bytes;
}

/** An archive of two entries named database.json: the second holds no novels. */
function twoDocuments(text: string): Uint8Array {
  const archive = Buffer.from(zipSync({ 'database.json': strToU8(text), 'database.jsoX': strToU8('{"novels": []}') }));
  // The second name, in its local header and in the directory.
  for (let i = archive.indexOf('database.jsoX'); i >= 0; i = archive.indexOf('database.jsoX')) archive[i + 12] = 0x6e;
  return archive;
}

describe('backup and restore from the system tab', () => {
  useHostAndBrowser('backup', (started) => {
    ({ host, browser } = started);
    page = browser.page;
    page.on('console', (message) => consoleTexts.push(message.text()));
  });
  beforeAll(async () => {
    work = await mkdtemp(path.join(tmpdir(), 'qm-backup-'));
  });
  afterAll(async () => {
    await rm(work, { recursive: true, force: true });
  });

  it('backs an empty library up to one stored database.json with every list, settings holding its one row', async () => {
    const { file, name } = await backup();
    expect(name).toBe(`Quillmere_Backup_${new Date().toISOString().slice(0, 10)}.zip`);
    expect((await shell(`unzip -Z1 '${file}'`)).trim()).toBe('database.json');
    expect(await shell(`unzip -l '${file}'`)).toMatch(/\n\s*\d+\s+\S+ \S+\s+database\.json\n-+\s+-+\n\s*\d+\s+1 file/);
    expect(await shell(`zipinfo '${file}' database.json`)).toMatch(/ stor /);
    expect((await shell(`unzip -p '${file}' database.json | jq -r 'keys_unsorted | join(" ")'`)).trim()).toBe(
      DOCUMENT_KEYS.join(' '),
    );
    const lists = await shell(
      `unzip -p '${file}' database.json | jq -c '[.version, (.timestamp | test("^\\\\d{4}-\\\\d\\\\d-\\\\d\\\\dT\\\\d\\\\d:\\\\d\\\\d:\\\\d\\\\d\\\\.\\\\d{3}Z$")), ([to_entries[] | select(.value | type == "array") | .value | length])]'`,
    );
    expect(JSON.parse(lists)).toEqual(['1.0', true, [0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0]]);
    const text = await shell(`unzip -p '${file}' database.json`);
    expect(text.startsWith('{\n  "version": "1.0",\n  "timestamp": ')).toBe(true);
    expect(text.endsWith('\n}')).toBe(true);
  });

  let fixtureArchive: string;

  it('restores a library exactly as it was backed up, and empties what the archive leaves out', async () => {
    await openSystemTab();
    const sealed = (await invokeOk(page, 'plugin:keyring|protect', { text: 'sk-guardada' })) as string;
    await sql(`
      INSERT INTO novels (id, title, description, saga, categories, tags, metadata) VALUES
        (3, 'La torre', 'Una torre de Ilvana', 'Mar', '["Fantasía"]', '[]', '{}'),
        (7, 'El puerto', NULL, 'Mar', '[]', '["mar"]', '{"world_map":"/x.png"}');
      INSERT INTO chapters (id, novel_id, title, content, order_index, word_count) VALUES
        (11, 3, 'Uno', '<p>Érase "una" vez</p>', 1, 3), (12, 7, 'Dos', '<p>Otra</p>', 1, 1);
      INSERT INTO characters (id, novel_id, name, secondary_novels, metadata) VALUES (21, 3, 'Ana', '[7]', '{"traits":[]}');
      INSERT INTO locations (id, novel_id, name, secondary_novels) VALUES (31, 3, 'Faro', '[7]');
      INSERT INTO items (id, novel_id, name, parent_id, parent_type) VALUES (41, 7, 'Llave', 21, 'character');
      INSERT INTO factions (id, novel_id, name, motto) VALUES (51, 3, 'Gremio', 'Unidos');
      INSERT INTO magic_systems (id, novel_id, name, rules) VALUES (61, 3, 'Runas', 'Tres');
      INSERT INTO cultures (id, novel_id, name) VALUES (71, 7, 'Isleños');
      INSERT INTO timeline_events (id, novel_id, title, event_date) VALUES (81, 3, 'Fundación', 'Año 1');
      INSERT INTO bestiary_flora (id, novel_id, name, species_type) VALUES (91, 7, 'Kraken', 'fauna');
      UPDATE settings SET name = 'Ana Autora', daily_goal = 500, streak = 3, last_write_date = '2026-03-01',
        ai_enabled = 1, ai_metadata = '{"openai":"${sealed}","gemini":"","claude":""}' WHERE id = 1;
      INSERT INTO writing_stats (date, words_count, goal) VALUES ('2026-02-28', 300, 500), ('2026-03-01', 800, 500);
      INSERT INTO notes (id, novel_id, title, content) VALUES (101, 3, 'Nota', 'texto');
      INSERT INTO chapter_snapshots (chapter_id, content) VALUES (11, '<p>antes</p>');
      INSERT INTO plot_edges (id, novel_id, source, target) VALUES ('e1', 3, 'a', 'b');
      INSERT INTO lexicon (novel_id, word) VALUES (3, 'faro');
      INSERT INTO world_relationships (id, novel_id, source, target) VALUES ('w1', 3, 'x', 'y');
      INSERT INTO timelines (novel_id, title) VALUES (3, 'Principal');`);
    const before = await dump();
    fixtureArchive = (await backup()).file;
    const document = await documentOf(fixtureArchive);
    expect(document.novels?.map((n) => n.id)).toEqual([3, 7]);
    expect(Object.keys(document.chapters?.[0] ?? {})).toEqual(
      (await sql('SELECT group_concat(name, " ") FROM pragma_table_info("chapters")')).split(' '),
    );

    await sql(`UPDATE chapters SET content = '<p>cambiado</p>' WHERE id = 11; DELETE FROM novels WHERE id = 7;
      INSERT INTO novels (id, title) VALUES (40, 'Nueva'); UPDATE settings SET name = 'Otra';
      DELETE FROM writing_stats; INSERT INTO notes (novel_id, title) VALUES (3, 'más')`);
    await restore(fixtureArchive, RESTORED);

    expect(await dump()).toBe(before);
    for (const table of OUTSIDE) expect(await sql(`SELECT count(*) FROM ${table}`), table).toBe('0');
    await sql("INSERT INTO novels (title) VALUES ('Después')");
    expect(await sql("SELECT id FROM novels WHERE title = 'Después'")).toBe('8');
    // The stored key still turns back after the round trip.
    const stored = JSON.parse(await sql('SELECT ai_metadata FROM settings')) as { openai: string };
    expect(await invokeOk(page, 'plugin:keyring|unprotect', { text: stored.openai })).toBe('sk-guardada');
  });

  it('changes nothing for an archive it cannot restore whole, and does not reload', async () => {
    const valid = await documentOf(fixtureArchive);
    const cases: Array<[string, Promise<string>]> = [
      ['not a zip', archiveFile(strToU8(JSON.stringify(valid)))],
      ['no database.json', archiveFile(zipSync({ 'datos.json': strToU8(JSON.stringify(valid)) }))],
      ['not JSON', archiveFile(zipSync({ 'database.json': strToU8('{"novels": [') }))],
      ['an empty object', archiveOf({})],
      ['novels not a list', archiveOf({ ...valid, novels: { 3: valid.novels?.[0] } })],
      ['a duplicate novel id', archiveOf({ ...valid, novels: [...(valid.novels ?? []), { id: 3, title: 'Doble' }] })],
      ['a chapter of an unknown novel', archiveOf({ ...valid, chapters: [{ id: 5, novel_id: 999, title: 'x' }] })],
      ['a failure in the last table', archiveOf({ ...valid, notes: [{ id: 1, novel_id: 999, title: 'x' }] })],
      ['a byte changed on the disk (Ilvana made Jlvana)', changedByte(fixtureArchive).then(archiveFile)],
      ['two database.json', archiveFile(twoDocuments(JSON.stringify(valid)))],
      ['a bomb', bomb(320 << 20, 320 << 20).then(archiveFile)],
      ['a bomb that hides its size', bomb(320 << 20, 4096).then(archiveFile)],
    ];
    const before = await dump();
    for (const [name, file] of cases) {
      await restore(await file, REFUSED).catch((error: unknown) => {
        throw new Error(
          `${name}: ${String(error)}\n${consoleTexts
            .filter((t) => !t.includes('preload'))
            .slice(-8)
            .join('\n')}`,
        );
      });
      expect(await dump(), name).toBe(before);
      await page.getByRole('button', { name: 'Importar Backup' }).waitFor();
    }
    await page.waitForTimeout(2500);
    expect(await page.evaluate(() => (window as unknown as { stayed?: boolean }).stayed)).toBe(true);
  }, 900_000);

  it('ignores a key that names no column and keeps a value only a later row carries', async () => {
    const file = await archiveOf({
      novels: [
        { id: 1, title: 'Primera' },
        { id: 2, title: 'Segunda', description: 'solo aquí', 'title) VALUES (1); --': 'x' },
      ],
    });
    await restore(file, RESTORED);
    expect(await sql('SELECT json_group_array(json_array(id, title, description)) FROM novels')).toBe(
      '[[1,"Primera",null],[2,"Segunda","solo aquí"]]',
    );
    // The archive had no settings: the restore lays the seed row a new database has.
    expect(await eventually(async () => (await sql('SELECT name FROM settings')) || undefined)).toBe(
      'Escritor Anónimo',
    );
  });

  it('never puts a key in the clear into an archive or into the database', async () => {
    await sql(`UPDATE settings SET ai_metadata = '{"openai":"CLAVE-EN-CLARO","gemini":"","claude":""}'`);
    const { file } = await backup();
    expect(await shell(`unzip -p '${file}' database.json | grep -c CLAVE-EN-CLARO || true`)).toBe('0\n');
    const [settings] = (await documentOf(file)).settings ?? [];
    const openai = (JSON.parse(String(settings?.ai_metadata)) as { openai: string }).openai;
    expect(openai).toMatch(/^qmk1:/);
    expect(await invokeOk(page, 'plugin:keyring|unprotect', { text: openai })).toBe('CLAVE-EN-CLARO');

    await restore(
      await archiveOf({ settings: [{ id: 1, name: 'Ana', ai_metadata: '{"gemini":"CLAVE-DEL-ARCHIVO"}' }] }),
      RESTORED,
    );
    const stored = JSON.parse(await sql('SELECT ai_metadata FROM settings')) as { gemini: string };
    expect(stored.gemini).toMatch(/^qmk1:/);
    expect(await invokeOk(page, 'plugin:keyring|unprotect', { text: stored.gemini })).toBe('CLAVE-DEL-ARCHIVO');
    expect(await shell(`grep -c CLAVE-DEL-ARCHIVO '${host.dataDir}'/quillmere.db* || true`)).not.toMatch(/:[1-9]/);
    expect(consoleTexts.filter((text) => /CLAVE-|sk-guardada/.test(text))).toEqual([]);
  });
});
