// The world graph's links outside the host, and inside a host without database.
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { installBridge, removeBridge } from '../testing/fakeHost';
import { RELATIONSHIPS_BACKUP, replaceWorldRelationships, selectWorldRelationships } from './worldRelationships';

const link = (id: string, novelId: number) => ({
  id,
  novel_id: novelId,
  source: 'char-1',
  target: 'loc-2',
  label: 'x',
});

beforeEach(() => localStorage.clear());
afterEach(() => {
  removeBridge();
  vi.restoreAllMocks();
});

describe('links outside the host', () => {
  it("reads back what was saved, and a save replaces only the selected novels' links", async () => {
    await replaceWorldRelationships([4, 9], [link('manual-1', 4), link('manual-2', 9)]);
    await replaceWorldRelationships([4], [link('manual-3', 4)]);
    expect((await selectWorldRelationships([4, 9])).map((row) => row.id)).toEqual(['manual-2', 'manual-3']);
    expect(await selectWorldRelationships([5])).toEqual([]);
  });
});

describe('inside a host without database', () => {
  it('fails the save and writes nothing to local storage', async () => {
    vi.spyOn(console, 'error').mockImplementation(() => {});
    installBridge((cmd) => {
      throw `${cmd} refused`;
    });
    await expect(replaceWorldRelationships([4], [link('manual-1', 4)])).rejects.toBeDefined();
    expect(localStorage.getItem(RELATIONSHIPS_BACKUP)).toBeNull();
  });
});
