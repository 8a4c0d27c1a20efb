import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { mockStorage } from '../mockStorage';
import { saveCharacter } from './characters';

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
