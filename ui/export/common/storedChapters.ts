// A novel's chapters as the exports read them from the store: a few at a time,
// in pages of about a megabyte of text, the next page asked for while the one
// before is turned into the file. One reply of a whole long novel (megabytes)
// would hold the page still while it arrives and is read, and the file could
// only start once all of it had come.

import { selectChapterSizes, selectChapterTexts, type ChapterTextRow } from '../../data/tables/chapters';
import type { ExportChapter } from '../types';
import { orderChapters } from './chapterOrder';

/** Characters of text per page, and chapters per page (each is one value of the statement). */
export const PAGE_CHARACTERS = 1 << 20;
export const PAGE_CHAPTERS = 400;

/** The ids in order, cut into pages: a page ends once its texts reach the size (a longer chapter is a page alone). */
export function chapterPages(
  chapters: readonly { id: number; length: number | null }[],
  pageCharacters = PAGE_CHARACTERS,
  pageChapters = PAGE_CHAPTERS,
): number[][] {
  const pages: number[][] = [];
  let page: number[] = [];
  let size = 0;
  for (const { id, length } of chapters) {
    if (page.length > 0 && (size + (length ?? 0) > pageCharacters || page.length >= pageChapters)) {
      pages.push(page);
      page = [];
      size = 0;
    }
    page.push(id);
    size += length ?? 0;
  }
  if (page.length > 0) pages.push(page);
  return pages;
}

/** One page of chapter texts, asked for at once; awaited in its turn (a page left unread fails quietly). */
function readPage(novelId: number, page: number[] | undefined): Promise<ChapterTextRow[]> | null {
  if (!page) return null;
  const rows = selectChapterTexts(novelId, page);
  rows.catch(() => {});
  return rows;
}

/**
 * The novel's chapters with their texts in the exports' order. The reading starts at once, while
 * the exporter gets ready, and stays a page ahead of the chapter handed out.
 */
export function storedChapters(novelId: number): AsyncIterable<ChapterTextRow> {
  const planned = selectChapterSizes(novelId).then((sizes) => {
    const pages = chapterPages(orderChapters(sizes));
    return { pages, first: readPage(novelId, pages[0]) };
  });
  planned.catch(() => {});
  return (async function* () {
    const { pages, first } = await planned;
    let next = first;
    for (let i = 0; next; i++) {
      const rows = await next;
      next = readPage(novelId, pages[i + 1]);
      const byId = new Map(rows.map((row) => [row.id, row]));
      for (const id of pages[i]!) {
        const row = byId.get(id);
        if (row) yield row;
      }
    }
  })();
}

/** The chapters in the order they go in the file: a list is ordered here, a stream comes in order. */
export function chaptersInOrder<T extends ExportChapter>(
  chapters: readonly T[] | AsyncIterable<T>,
): Iterable<T> | AsyncIterable<T> {
  return Symbol.asyncIterator in chapters ? chapters : orderChapters(chapters as readonly T[]);
}
