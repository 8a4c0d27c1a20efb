import { beforeEach, describe, expect, it, vi } from 'vitest';
import type { ChapterSizeRow, ChapterTextRow } from '../../data/tables/chapters';
import { chapterPages, PAGE_CHAPTERS, PAGE_CHARACTERS, storedChapters } from './storedChapters';

const store = vi.hoisted(() => ({
  sizes: [] as ChapterSizeRow[],
  texts: new Map<number, ChapterTextRow>(),
  reads: [] as number[][],
  failRead: false,
}));

vi.mock('../../data/tables/chapters', () => ({
  selectChapterSizes: async () => store.sizes,
  selectChapterTexts: async (_novelId: number, ids: readonly number[]) => {
    store.reads.push([...ids]);
    if (store.failRead) throw 'disk I/O error';
    // The store answers in an order of its own.
    return ids.flatMap((id) => store.texts.get(id) ?? []).reverse();
  },
}));

function chapters(...rows: [id: number, order: number | null, length: number][]) {
  store.sizes = rows.map(([id, order_index, length]) => ({ id, order_index, length }));
  store.texts = new Map(
    rows.map(([id, order_index]) => [id, { id, order_index, title: `Capítulo ${id}`, content: `<p>${id}</p>` }]),
  );
}

async function all<T>(stream: AsyncIterable<T>): Promise<T[]> {
  const out: T[] = [];
  for await (const item of stream) out.push(item);
  return out;
}

beforeEach(() => {
  store.reads = [];
  store.failRead = false;
});

describe('pages of chapters to read', () => {
  it.each([
    ['nothing', [], 10, 5, []],
    [
      'small chapters share a page up to the size',
      [4, 3, 3, 6, 1],
      10,
      5,
      [
        [1, 2, 3],
        [4, 5],
      ],
    ],
    ['a chapter larger than a page is a page alone', [2, 25, 2], 10, 5, [[1], [2], [3]]],
    ['a page holds at most so many chapters', [0, 0, 0, 0, 0], 10, 2, [[1, 2], [3, 4], [5]]],
    ['a text without length counts as empty', [null, 10, null], 10, 5, [[1, 2, 3]]],
  ] as const)('%s', (_, lengths, size, count, expected) => {
    const rows = lengths.map((length, i) => ({ id: i + 1, length }));
    expect(chapterPages(rows, size, count)).toEqual(expected);
  });

  it('uses pages of about a megabyte by default', () => {
    const rows = Array.from({ length: 2 * PAGE_CHAPTERS }, (_, i) => ({ id: i, length: PAGE_CHARACTERS / 4 }));
    expect(chapterPages(rows).map((page) => page.length)).toEqual(Array(PAGE_CHAPTERS / 2).fill(4));
  });
});

describe('the stored chapters of an export', () => {
  it('come in the exports order, each once, whatever order the store answers in; a chapter gone is left out', async () => {
    chapters([5, 2, 10], [3, null, 10], [1, 1, 10], [4, 2, 10], [2, 1, PAGE_CHARACTERS]);
    store.texts.delete(4);
    const got = await all(storedChapters(7));
    expect(got.map((chapter) => chapter.id)).toEqual([1, 2, 5, 3]);
    expect(got[0]).toEqual({ id: 1, order_index: 1, title: 'Capítulo 1', content: '<p>1</p>' });
    expect(store.reads).toEqual([[1], [2], [4, 5, 3]]);
  });

  it('start reading before they are asked for, and stay a page ahead', async () => {
    chapters([1, 1, PAGE_CHARACTERS], [2, 2, PAGE_CHARACTERS], [3, 3, PAGE_CHARACTERS]);
    const stream = storedChapters(7)[Symbol.asyncIterator]();
    await vi.waitFor(() => expect(store.reads).toEqual([[1]]));
    expect((await stream.next()).value).toMatchObject({ id: 1 });
    expect(store.reads).toEqual([[1], [2]]);
    expect((await stream.next()).value).toMatchObject({ id: 2 });
    expect(store.reads).toEqual([[1], [2], [3]]);
    expect((await stream.next()).value).toMatchObject({ id: 3 });
    expect((await stream.next()).done).toBe(true);
  });

  it('pass a failed read on to the export', async () => {
    chapters([1, 1, 10]);
    store.failRead = true;
    await expect(all(storedChapters(7))).rejects.toBe('disk I/O error');
  });
});
