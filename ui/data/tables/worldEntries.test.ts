// Reading and relinking a world's entries: the rule, one all-or-nothing batch
// in the database, and the fallback store.
import { beforeEach, describe, expect, it } from 'vitest';
import { relinkedNovelList } from '../sagaScope';
import { mockStorage } from '../mockStorage';
import { sqliteSession } from '../testing/sqliteSession';
import { LOCATIONS_ROWS } from './locations';
import { relinkWorldNovel, selectWorldEntries } from './worldEntries';

describe('the linking rule', () => {
  it.each([
    ['link 5 into a row of novel 3 holding [1]', 3, '[1]', true, [1, 5]],
    ['link 5 into a row of novel 5', 5, '[1]', true, [1]],
    ['link 5 into a row already holding it', 3, '[5,1]', true, [5, 1]],
    ['unlink 5 from every place in the list', 3, '[5,1,5]', false, [1]],
    ['unlink 5 from a list without it', 3, '[1]', false, [1]],
    ['an unreadable list reads as empty', 3, 'oops', true, [5]],
  ])('%s', (_case, owner, list, link, expected) => {
    expect(relinkedNovelList({ novel_id: owner, secondary_novels: list }, 5, link)).toEqual(expected);
  });
});

describe('in the database', () => {
  const session = sqliteSession();
  beforeEach(() => {
    session.host.sql(
      'DELETE FROM novels; DROP TRIGGER IF EXISTS no_factions;' +
        "INSERT INTO novels (id, title, saga) VALUES (1, 'A', 'Sur'), (3, 'B', 'Sur'), (5, 'C', 'Sur'), (9, 'Otra', NULL);" +
        "INSERT INTO locations (novel_id, name, secondary_novels) VALUES (3, 'Torre', '[1]'), (9, 'Ajena', '[5]');" +
        "INSERT INTO factions (novel_id, name, secondary_novels) VALUES (5, 'Gremio', '[]');" +
        "INSERT INTO characters (novel_id, name, secondary_novels) VALUES (1, 'Ilse', '[5]');",
    );
  });
  const lists = (table: string) =>
    session.host.sql<{ name: string; secondary_novels: string }>(
      `SELECT name, secondary_novels FROM ${table} ORDER BY id`,
    );

  it('rewrites every row the world owns, and none shared in from another world', async () => {
    await relinkWorldNovel([1, 3, 5], 5, false);
    expect(lists('locations')).toEqual([
      { name: 'Torre', secondary_novels: '[1]' },
      { name: 'Ajena', secondary_novels: '[5]' },
    ]);
    expect(lists('characters')).toEqual([{ name: 'Ilse', secondary_novels: '[]' }]);
    await relinkWorldNovel([1, 3, 5], 5, true);
    expect(lists('locations')[0]).toEqual({ name: 'Torre', secondary_novels: '[1,5]' });
    expect(lists('factions')).toEqual([{ name: 'Gremio', secondary_novels: '[]' }]);
    expect(lists('characters')).toEqual([{ name: 'Ilse', secondary_novels: '[5]' }]);
  });

  it('changes no table when one update fails', async () => {
    session.host.sql(
      "CREATE TRIGGER no_factions BEFORE UPDATE ON factions BEGIN SELECT RAISE(ABORT, 'factions locked'); END;",
    );
    await expect(relinkWorldNovel([1, 3, 5], 5, false)).rejects.toMatch(/factions locked/);
    expect(lists('locations')[0]).toEqual({ name: 'Torre', secondary_novels: '[1]' });
    expect(lists('characters')).toEqual([{ name: 'Ilse', secondary_novels: '[5]' }]);
  });

  it('leaves long pictures out of the lists and reads the kinds offered by name as names', async () => {
    const long = `data:image/jpeg;base64,${'A'.repeat(5000)}`;
    session.host.sql(
      `UPDATE locations SET image = '${long}', metadata = '{"society":{"faction_id":1,"customs":["x"]},"lore":{}}' WHERE name = 'Torre';` +
        `UPDATE characters SET image = 'retrato.png', metadata = '{"vitals":{"location_id":4,"age":30},"gallery":[1]}' WHERE name = 'Ilse';` +
        `INSERT INTO magic_systems (novel_id, name, type, image, metadata) VALUES (1, 'Runas', 'Hard Magic', '${long}', '{"a":1}');` +
        `INSERT INTO cultures (novel_id, name, beliefs) VALUES (3, 'Sureños', 'El mar');` +
        `INSERT INTO bestiary_flora (novel_id, name, habitat) VALUES (5, 'Lobo', 'Bosque');`,
    );
    const entries = await selectWorldEntries([1, 3, 5]);
    const torre = entries.locations.find((row) => row.name === 'Torre')!;
    expect([torre.image, torre.image_deferred, torre.metadata]).toEqual([null, 1, '{"society":{"faction_id":1}}']);
    expect(entries.characters.map((row) => row.metadata)).toEqual(['{"vitals":{"location_id":4}}']);
    expect(entries.characters.map((row) => [row.image, row.image_deferred])).toEqual([['retrato.png', 0]]);
    expect(entries.magicSystems).toEqual([
      { id: expect.any(Number), novel_id: 1, secondary_novels: '[]', name: 'Runas' },
    ]);
    expect(entries.cultures.map((row) => Object.keys(row).sort())).toEqual([
      ['id', 'name', 'novel_id', 'secondary_novels'],
    ]);
    expect(entries.bestiary.map((row) => row.name)).toEqual(['Lobo']);
  });

  const NO_FACTION = '{"society":{"faction_id":null}}';
  it.each([
    [
      'other keys dropped',
      '{"society":{"faction_id":3,"government":"x"},"lore":{"a":1}}',
      '{"society":{"faction_id":3}}',
    ],
    [
      'a kept key that is an object',
      '{"society":{"faction_id":{"a":[1,"b"]}}}',
      '{"society":{"faction_id":{"a":[1,"b"]}}}',
    ],
    ['a group that is no object', '{"society":"x"}', NO_FACTION],
    ['a list', '[1]', NO_FACTION],
    ['no JSON', 'oops', 'oops'],
    ['empty', '', ''],
  ])('keeps the metadata keys read, in the database and the fallback store alike: %s', async (_case, stored, kept) => {
    session.host.sql('DELETE FROM locations');
    session.host.sql(`INSERT INTO locations (novel_id, name, metadata) VALUES (1, 'Torre', '${stored}')`);
    const [read] = (await selectWorldEntries([1])).locations;
    const novel = mockStorage.saveNovel({ title: 'A' }).id;
    mockStorage.saveLocation(novel, { name: 'Torre', metadata: stored });
    const [local] = LOCATIONS_ROWS.storedInScope([novel], ['society.faction_id']);
    expect([read!.metadata, local!.metadata]).toEqual([kept, kept]);
  });

  it('reads the eight lists of the novels by the saga scope rule', async () => {
    const entries = await selectWorldEntries([5]);
    expect(entries.locations.map((row) => row.name)).toEqual(['Ajena']);
    expect(entries.factions.map((row) => row.name)).toEqual(['Gremio']);
    expect(entries.characters.map((row) => row.name)).toEqual(['Ilse']);
    expect(entries.items).toEqual([]);
  });
});
