import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { mockStorage } from '../mockStorage';
import { sqliteSession } from '../testing/sqliteSession';
import { CHARACTER_ROWS, insertCharacter, saveCharacter, setSecondaryNovels } from './characters';
import { LOCATIONS_ROWS } from './locations';
import { rewriteMetadata } from './metadataRows';
import { relinkWorldNovel } from './worldEntries';

const stored = (novelId: number) => JSON.parse(localStorage.getItem(`characters_${novelId}`) ?? '[]');
const edited = {
  name: 'Ilse',
  role: 'Mentor',
  biography: 'Faro',
  image: '/p.jpg',
  metadata: '{"tags":[]}',
  secondary_novels: '[]',
};

beforeEach(() => {
  localStorage.clear();
  for (const title of ['Uno', 'Dos']) mockStorage.saveNovel({ title });
});
afterEach(() => vi.restoreAllMocks());

describe('saveCharacter outside the host', () => {
  it('moves the one stored row to a new home novel, keeping its id and creation time', async () => {
    const [a, b] = [mockStorage.getNovels()[0]!.id, mockStorage.getNovels()[1]!.id];
    const row = mockStorage.saveCharacter(a, { name: 'Ilse', description: 'Guardiana' });
    const { id } = await saveCharacter(a, {
      ...edited,
      description: 'Guardiana',
      id: row.id,
      novel_id: b,
      secondary_novels: JSON.stringify([a, b]),
    });
    expect(id).toBe(row.id);
    expect(stored(a)).toEqual([]);
    expect(stored(b)).toEqual([
      expect.objectContaining({
        id: row.id,
        novel_id: b,
        name: 'Ilse',
        image: '/p.jpg',
        description: 'Guardiana',
        secondary_novels: `[${a}]`,
        created_at: row.created_at,
      }),
    ]);
  });

  it('keeps a record without home novel in the given novel, and fails on a row that is gone', async () => {
    const a = mockStorage.getNovels()[0]!.id;
    const row = mockStorage.saveCharacter(a, { name: 'Ilse' });
    await saveCharacter(a, { ...edited, id: row.id, novel_id: null });
    expect(stored(a)).toEqual([
      expect.objectContaining({ id: row.id, novel_id: a, role: 'Mentor', metadata: '{"tags":[]}' }),
    ]);
    await expect(saveCharacter(a, { ...edited, id: 12345, novel_id: a })).rejects.toThrow('not stored');
  });

  it('stores a new record with "Secundario" for an empty role', async () => {
    const a = mockStorage.getNovels()[0]!.id;
    const { id } = await saveCharacter(a, { ...edited, role: '' });
    expect(stored(a)).toEqual([expect.objectContaining({ id, novel_id: a, role: 'Secundario' })]);
  });
});

describe('updated_at of characters inside the host', () => {
  const session = sqliteSession();
  const LONG_AGO = '2001-01-01 00:00:00';
  const stamps = () =>
    Object.fromEntries(
      session.host
        .sql<{ id: number; updated_at: string }>('SELECT id, updated_at FROM characters')
        .map((r) => [r.id, r.updated_at]),
    );
  const ilse = {
    id: 5,
    novel_id: 1,
    name: 'Ilse',
    role: 'Mentor',
    description: 'Guardiana',
    image: '',
    biography: 'Faro',
    metadata: '{"tags":[]}',
    secondary_novels: '[]',
  };

  beforeEach(() => {
    session.host.sql(
      "DELETE FROM novels; INSERT INTO novels (id, title) VALUES (1, 'Uno'), (2, 'Dos');" +
        'INSERT INTO characters (id, novel_id, name, role, description, image, biography, metadata, secondary_novels, updated_at) VALUES ' +
        `(5, 1, 'Ilse', 'Mentor', 'Guardiana', '', 'Faro', '{"tags":[]}', '[]', '${LONG_AGO}'),` +
        `(6, 1, 'Orla', 'Villano', '', '', '', '{}', '[2]', '${LONG_AGO}');` +
        `INSERT INTO locations (id, novel_id, name, updated_at) VALUES (8, 1, 'Faro', '${LONG_AGO}');`,
    );
  });

  // Each write with the ids whose updated_at it must move; the others keep theirs.
  const writes: Array<[string, () => Promise<unknown>, number[]]> = [
    ['a sheet save that changes the biography', () => saveCharacter(1, { ...ilse, biography: 'Marea' }), [5]],
    ['a sheet save of the stored values', () => saveCharacter(1, ilse), []],
    ['a sheet save that moves the home novel', () => saveCharacter(1, { ...ilse, novel_id: 2 }), [5]],
    ['linking a novel', () => setSecondaryNovels({ ...ilse, created_at: '', updated_at: '' } as never, [2]), [5]],
    [
      'a relationship rewritten in the metadata',
      () => rewriteMetadata('characters', 6, (m) => ({ ...m, mood: 'x' })),
      [6],
    ],
    ['an encyclopedia save', () => CHARACTER_ROWS.store(6, { novel_id: 1, name: 'Orla la Roja' }), [6]],
    // Orla is already linked to novel 2: only Ilse's list changes.
    ['a novel linked into the world', () => relinkWorldNovel([1], 2, true), [5]],
  ];

  it.each(writes)('%s', async (_name, write, moved) => {
    await write();
    const now = session.host.sql<{ now: string }>('SELECT CURRENT_TIMESTAMP AS now')[0]!.now;
    for (const [id, stamp] of Object.entries(stamps())) {
      if (moved.includes(Number(id))) expect(Math.abs(Date.parse(stamp) - Date.parse(now))).toBeLessThan(60_000);
      else expect(stamp).toBe(LONG_AGO);
    }
  });

  it('stamps a new character at its creation and leaves the other saga tables as they were', async () => {
    await insertCharacter(1, { name: 'Nueva', role: 'Secundario', description: '', image: '' });
    const [created] = session.host.sql<{ created_at: string; updated_at: string }>(
      "SELECT created_at, updated_at FROM characters WHERE name = 'Nueva'",
    );
    expect(created!.updated_at).toBe(created!.created_at);
    await LOCATIONS_ROWS.store(8, { novel_id: 1, name: 'Faro Viejo' });
    expect(session.host.sql('SELECT name, updated_at FROM locations')).toEqual([
      { name: 'Faro Viejo', updated_at: LONG_AGO },
    ]);
  });
});
