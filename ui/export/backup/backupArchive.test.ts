// Backup and restore through the data layer: against a real SQLite file (the
// fake host runs every command through the sqlite3 tool), and outside the host
// on the fallback store.
import { strFromU8, strToU8, unzipSync, zipSync } from 'fflate';
import { afterAll, afterEach, beforeAll, describe, expect, it, vi } from 'vitest';
import { getDb } from '../../data/connection';
import { mockStorage } from '../../data/mockStorage';
import { installBridge, removeBridge } from '../../data/testing/fakeHost';
import { sqliteHost, type SqliteHost } from '../../data/testing/sqliteHost';
import { backupDatabase, restoreDatabase } from './backupArchive';
import { saveFile } from '../common/download';

vi.mock('../common/download', () => ({ saveFile: vi.fn() }));

const archiveOf = (document: unknown) =>
  new Blob([
    zipSync({ 'database.json': [strToU8(JSON.stringify(document)), { level: 0 }] }) as Uint8Array<ArrayBuffer>,
  ]);

/** The document of the archive last handed to the download. */
async function savedDocument() {
  const [blob, name] = vi.mocked(saveFile).mock.lastCall as [Blob, string];
  expect(name).toMatch(/^Quillmere_Backup_\d{4}-\d\d-\d\d\.zip$/);
  const entries = unzipSync(new Uint8Array(await blob.arrayBuffer()));
  return JSON.parse(strFromU8(entries['database.json'] ?? new Uint8Array()));
}

afterEach(() => {
  vi.mocked(saveFile).mockClear();
  vi.restoreAllMocks();
});

// Every statement here is a run of the sqlite3 tool: on a busy machine that takes a while.
describe('inside the host', { timeout: 60_000 }, () => {
  let host: SqliteHost;
  beforeAll(async () => {
    host = sqliteHost();
    installBridge(host.handler);
    await getDb();
  }, 60_000);
  afterAll(() => {
    removeBridge();
    host.dispose();
  });

  it('restores from every row the columns it carries; a key that names no column changes nothing', async () => {
    const restored = await restoreDatabase(
      archiveOf({
        novels: [
          { id: 4, title: 'Primera' },
          { id: 9, title: 'Segunda', description: 'solo en la segunda', 'title) VALUES (1); --': 'x' },
        ],
        chapters: [{ id: 3, novel_id: 9, title: 'Uno', tension_level: 4 }],
      }),
    );
    expect(restored).toBe(true);
    expect(host.sql('SELECT id, title, description, status FROM novels ORDER BY id')).toEqual([
      // description is in a later row only: the first gets NULL; no row carries status: its default.
      { id: 4, title: 'Primera', description: null, status: 'active' },
      { id: 9, title: 'Segunda', description: 'solo en la segunda', status: 'active' },
    ]);
    expect(host.sql('SELECT id, novel_id, tension_level FROM chapters')).toEqual([
      { id: 3, novel_id: 9, tension_level: 4 },
    ]);
    // Settings were not in the archive: the seed row a new database has.
    expect(host.sql('SELECT id, name FROM settings')).toEqual([{ id: 1, name: 'Escritor Anónimo' }]);
    host.sql("INSERT INTO novels (title) VALUES ('Nueva')");
    expect(host.sql("SELECT id FROM novels WHERE title = 'Nueva'")).toEqual([{ id: 10 }]);
  });

  it('backs up what it restored, and a failing insert leaves the library as it was', async () => {
    host.sql(
      "DELETE FROM novels; INSERT INTO novels (id, title) VALUES (2, 'Dos'); INSERT OR REPLACE INTO settings (id, name) VALUES (1, 'Ana');",
    );
    expect(await backupDatabase()).toBe(true);
    const document = await savedDocument();
    expect(document.novels).toMatchObject([{ id: 2, title: 'Dos' }]);
    expect(document.settings).toMatchObject([{ id: 1, name: 'Ana' }]);

    vi.spyOn(console, 'error').mockImplementation(() => {});
    const before = host.sql('SELECT * FROM novels');
    const duplicate = { ...document, novels: [...document.novels, { id: 2, title: 'Otra' }] };
    expect(await restoreDatabase(archiveOf(duplicate))).toBe(false);
    expect(host.sql('SELECT * FROM novels')).toEqual(before);
    expect(host.sql('SELECT name FROM settings')).toEqual([{ name: 'Ana' }]);
    expect(console.error).toHaveBeenCalledWith('Restoration failed:', expect.stringContaining('UNIQUE'));
  });
});

describe('outside the host', () => {
  afterEach(() => localStorage.clear());

  it('backs up the fallback store without keys and files every row back under its own novel', async () => {
    const home = mockStorage.saveNovel({ title: 'Casa', saga: 'Mar' });
    const other = mockStorage.saveNovel({ title: 'Otra', saga: 'Mar' });
    const chapter = mockStorage.saveChapter(home.id, { title: 'Uno', content: '<p>hola</p>' });
    // A place of the saga: listed for both novels, stored once under its home novel.
    const place = mockStorage.saveLocation(home.id, { name: 'Puerto', secondary_novels: [other.id] });
    mockStorage.updateSettings({ name: 'Ana', ai_metadata: { openai: 'sk-claro', gemini: '', claude: '' } });
    mockStorage.updateDailyWriting(120);

    expect(await backupDatabase()).toBe(true);
    const document = await savedDocument();
    expect(document.locations).toEqual([place]);
    expect(document.chapters).toEqual([chapter]);
    expect(document.settings).toHaveLength(1);
    expect(document.settings[0]).toMatchObject({ name: 'Ana', ai_metadata: { openai: '', gemini: '', claude: '' } });
    expect(document.notes).toEqual([]);
    const stored = { ...localStorage };

    localStorage.clear();
    localStorage.setItem('notes_1', '[]');
    const [blob] = vi.mocked(saveFile).mock.lastCall as [Blob, string];
    expect(await restoreDatabase(blob)).toBe(true);
    expect(mockStorage.getNovels()).toEqual([home, other]);
    expect(mockStorage.getChapters(home.id)).toEqual([chapter]);
    expect(mockStorage.getLocations(other.id)).toEqual([place]);
    expect(JSON.parse(localStorage.getItem(`locations_${other.id}`) as string)).toEqual([]);
    expect(mockStorage.getDailyStats()).toEqual(JSON.parse(stored.writing_stats as string));
    expect(localStorage.getItem('notes_1')).toBe('[]'); // other keys stay
  });

  it('touches nothing for a document that is no backup', async () => {
    vi.spyOn(console, 'error').mockImplementation(() => {});
    mockStorage.saveNovel({ title: 'Queda' });
    const stored = { ...localStorage };
    for (const document of [{}, { novels: 'x' }, { settings: [{ id: 1 }], chapters: [3] }]) {
      expect(await restoreDatabase(archiveOf(document))).toBe(false);
      expect({ ...localStorage }).toEqual(stored);
    }
  });
});
