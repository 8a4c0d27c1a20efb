// Where relationship changes go, against a real SQLite file and against the fallback store.
import { afterAll, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { getDb } from '../../data/connection';
import { mockStorage } from '../../data/mockStorage';
import { installBridge, removeBridge } from '../../data/testing/fakeHost';
import { sqliteHost, type SqliteHost } from '../../data/testing/sqliteHost';
import type { MetadataObject } from '../../data/tables/metadataRows';
import { withRelationship } from './relationshipEdits';
import { changeRelationships, type SheetOwner } from './relationshipWrites';

const amistad = (targetId: string) => (metadata: MetadataObject) =>
  withRelationship(metadata, { targetId, type: 'Amistad', description: '' });

function sheetOf(id: number, metadata: MetadataObject) {
  const owner: SheetOwner & { latest: MetadataObject } = {
    id,
    latest: metadata,
    metadata: () => owner.latest,
    update: vi.fn((next: MetadataObject) => {
      owner.latest = next;
    }),
  };
  return owner;
}

describe('relationship writes inside the host', () => {
  let host: SqliteHost;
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
        "INSERT INTO characters (id, novel_id, name, metadata) VALUES (5, 1, 'A', '{\"mood\":\"x\"}'), (6, 1, 'B', '{oops');",
    );
  });

  it("rewrites another owner's row at once, from what is stored now, and leaves the sheet alone", async () => {
    const sheet = sheetOf(9, {});
    expect(await changeRelationships('character-5', sheet, amistad('character-9'))).toBe('stored');
    expect(await changeRelationships('character-5', sheet, amistad('character-9'))).toBe('unchanged');
    expect(
      JSON.parse(host.sql<{ metadata: string }>('SELECT metadata FROM characters WHERE id = 5')[0]!.metadata),
    ).toEqual({
      mood: 'x',
      relationships: [{ targetId: 'character-9', type: 'Amistad', description: '' }],
    });
    expect(sheet.update).not.toHaveBeenCalled();
  });

  it("hands the current character's changes to the sheet, each building on the last", async () => {
    const sheet = sheetOf(5, { tags: [] });
    await changeRelationships('character-5', sheet, amistad('character-3'));
    await changeRelationships('character-5', sheet, amistad('character-4'));
    expect(sheet.latest).toEqual({
      tags: [],
      relationships: [
        { targetId: 'character-3', type: 'Amistad', description: '' },
        { targetId: 'character-4', type: 'Amistad', description: '' },
      ],
    });
    expect(host.sql('SELECT metadata FROM characters WHERE id = 5')).toEqual([{ metadata: '{"mood":"x"}' }]);
  });

  it.each([
    ['a missing owner row', 'character-77'],
    ['an owner whose metadata does not parse', 'character-6'],
  ])('rejects for %s and writes nothing', async (_, owner) => {
    await expect(changeRelationships(owner, sheetOf(9, {}), amistad('character-9'))).rejects.toBeTruthy();
    expect(host.sql('SELECT metadata FROM characters WHERE id = 6')).toEqual([{ metadata: '{oops' }]);
  });
});

describe('relationship writes outside the host', () => {
  beforeEach(() => localStorage.clear());

  it('writes another character through the fallback store', async () => {
    const novel = mockStorage.saveNovel({ title: 'N' });
    const other = mockStorage.saveCharacter(novel.id, { name: 'A', metadata: '{}' });
    expect(await changeRelationships(`character-${other.id}`, sheetOf(1, {}), amistad('character-1'))).toBe('stored');
    expect(JSON.parse(String(mockStorage.getCharacters(novel.id)[0]!.metadata))).toEqual({
      relationships: [{ targetId: 'character-1', type: 'Amistad', description: '' }],
    });
  });
});
