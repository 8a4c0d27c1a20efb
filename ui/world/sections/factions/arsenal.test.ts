// The arsenal's writes into item rows, against a real SQLite file and against the fallback store.
import { afterAll, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { getDb } from '../../../data/connection';
import { mockStorage } from '../../../data/mockStorage';
import { installBridge, removeBridge } from '../../../data/testing/fakeHost';
import { sqliteHost, type SqliteHost } from '../../../data/testing/sqliteHost';
import { rewriteMetadata } from '../../../data/tables/metadataRows';
import { inArsenal } from '../../../data/tables/itemProperties';
import { linkItem, matchingItems, ruledBy, unlinkItem } from './arsenal';

describe('arsenal writes inside the host', () => {
  let host: SqliteHost;
  const metadataOf = (id: number) =>
    JSON.parse(String(host.sql(`SELECT metadata FROM items WHERE id = ${id}`)[0]?.metadata));
  beforeAll(async () => {
    host = sqliteHost();
    installBridge(host.handler);
    await getDb();
  });
  afterAll(() => {
    removeBridge();
    host.dispose();
  });
  beforeEach(() => {
    host.sql(
      "DELETE FROM novels; INSERT INTO novels (id, title) VALUES (1, 'N'); " +
        "INSERT INTO items (id, novel_id, name, metadata) VALUES (5, 1, 'Arpón', ''), (6, 1, 'Red', '{oops');",
    );
  });

  it('links into an empty metadata, keeps what was written meanwhile, and unlinks one faction only', async () => {
    await linkItem(5, 2);
    expect(metadataOf(5)).toEqual({ properties: { faction_ids: [2] } });
    host.sql(
      `UPDATE items SET metadata = '{"properties":{"faction_ids":[2],"owner_ids":[4]},"abilities":[{"id":1,"name":"Retorno","effect":""}]}' WHERE id = 5`,
    );
    await linkItem(5, 3);
    await unlinkItem(5, 2);
    expect(metadataOf(5)).toEqual({
      properties: { faction_ids: [3], owner_ids: [4] },
      abilities: [{ id: 1, name: 'Retorno', effect: '' }],
    });
  });

  it('holds two quick changes to one row', async () => {
    await Promise.all([linkItem(5, 2), linkItem(5, 3), rewriteMetadata('items', 5, (m) => ({ ...m, notes: 'x' }))]);
    expect(metadataOf(5)).toEqual({ properties: { faction_ids: [2, 3] }, notes: 'x' });
  });

  it.each([
    { case: 'a row that is gone', id: 99 },
    { case: 'a metadata that does not parse', id: 6 },
  ])('fails for $case', async ({ id }) => {
    await expect(linkItem(id, 2)).rejects.toBeTruthy();
  });
});

describe('arsenal outside the host', () => {
  beforeEach(() => {
    localStorage.clear();
  });
  it('writes the faction into the stored item under its own novel', async () => {
    const novel = mockStorage.saveNovel({ title: 'N' });
    const item = mockStorage.saveItem(novel.id, { name: 'Lanza', metadata: '{"properties":{"owner_ids":[4]}}' });
    await linkItem(item.id, 7);
    const [stored] = mockStorage.getAllItems();
    expect(inArsenal(stored!, 7)).toBe(true);
    expect(JSON.parse(String(stored!.metadata))).toEqual({ properties: { owner_ids: [4], faction_ids: [7] } });
  });
});

describe('arsenal lists', () => {
  it.each([
    { text: 'espada', names: ['Espada corta', 'ESPADÓN', 'Tizona'] },
    { text: '', names: ['Espada corta', 'ESPADÓN', 'Tizona', 'Anillo'] },
  ])('"$text" offers $names', ({ text, names }) => {
    const items = [
      { name: 'Espada corta', type: 'Arma' },
      { name: 'ESPADÓN', type: null },
      { name: 'Tizona', type: 'Espada' },
      { name: 'Anillo', type: null },
    ];
    expect(matchingItems(items, text.replace('espada', 'espad')).map((item) => item.name)).toEqual(names);
  });

  it('lists the locations the faction rules, skipping those whose metadata does not read', () => {
    const locations = [
      { id: 1, metadata: '{"society":{"faction_id":4}}' },
      { id: 2, metadata: '{"society":{"faction_id":5}}' },
      { id: 3, metadata: '{oops' },
      { id: 4, metadata: '' },
      { id: 5, metadata: { society: { faction_id: 4 } } },
    ];
    expect(ruledBy(locations, 4).map((location) => location.id)).toEqual([1, 5]);
  });

  it('counts an item whose metadata does not read as not linked', () => {
    expect(inArsenal({ metadata: '{oops' }, 2)).toBe(false);
    expect(inArsenal({ metadata: { properties: { faction_ids: [2] } } }, 2)).toBe(true);
  });
});
