// Relinking a world's entries in the fallback store.
import { beforeEach, describe, expect, it } from 'vitest';
import { mockStorage } from '../mockStorage';
import { relinkWorldNovel, selectWorldEntries } from './worldEntries';

beforeEach(() => localStorage.clear());

describe('outside the host', () => {
  it('rewrites the rows the world owns under their own novels and lists the scope', async () => {
    const [a, b, other] = ['A', 'B', 'Otra'].map((title) => mockStorage.saveNovel({ title }).id) as number[];
    mockStorage.saveLocation(a!, { name: 'Torre', secondary_novels: '[]' });
    mockStorage.saveItem(other!, { name: 'Llave', secondary_novels: JSON.stringify([b]) });
    mockStorage.saveCharacter(b!, { name: 'Ilse', secondary_novels: JSON.stringify([a]) });
    await relinkWorldNovel([a!, b!], b!, true);
    const linked = await selectWorldEntries([b!]);
    expect(linked.locations.map((row) => [row.name, row.secondary_novels])).toEqual([['Torre', `[${b}]`]]);
    expect(linked.items.map((row) => [row.name, row.secondary_novels])).toEqual([['Llave', `[${b}]`]]);
    await relinkWorldNovel([a!, b!], a!, false);
    expect((await selectWorldEntries([b!])).characters.map((row) => row.secondary_novels)).toEqual(['[]']);
    expect((await selectWorldEntries([a!])).locations.map((row) => row.name)).toEqual(['Torre']);
  });

  it('reads the kinds offered by name as names', async () => {
    const novel = mockStorage.saveNovel({ title: 'A' }).id;
    mockStorage.saveCulture(novel, { name: 'Sureños', beliefs: 'El mar', secondary_novels: '[]' });
    const { cultures } = await selectWorldEntries([novel]);
    expect(cultures).toEqual([{ id: expect.any(Number), novel_id: novel, secondary_novels: '[]', name: 'Sureños' }]);
  });
});
