// One entry of the library: a novel with its chapter count, word total and
// parsed category and tag lists.

import { mockStorage } from '../../data/mockStorage';
import { safeParse } from '../../data/safeParse';
import { withStore } from '../../data/store';
import type { CategoryList, Chapter, Novel, TagList } from '../../data/types';

export interface NovelSummary extends Omit<Novel, 'categories' | 'tags'> {
  chapter_count: number;
  total_word_count: number;
  categories: CategoryList;
  tags: TagList;
}

const SUMMARIES =
  'SELECT n.*, ' +
  '(SELECT COUNT(*) FROM chapters WHERE novel_id = n.id) as chapter_count, ' +
  '(SELECT SUM(word_count) FROM chapters WHERE novel_id = n.id) as total_word_count ' +
  'FROM novels n ORDER BY n.id DESC';

/** A stored list column: JSON text or a list; empty, broken or non-list text reads as an empty list. */
export function readTextList(value: unknown): string[] {
  const list = safeParse<unknown>(value, []);
  return Array.isArray(list) ? (list as string[]) : [];
}

const count = (value: unknown): number => (typeof value === 'number' && Number.isFinite(value) ? value : 0);

export function toSummary(row: Record<string, unknown>): NovelSummary {
  return {
    ...(row as unknown as Novel),
    chapter_count: count(row.chapter_count),
    total_word_count: count(row.total_word_count),
    categories: readTextList(row.categories),
    tags: readTextList(row.tags),
  };
}

function localSummary(novel: Novel): NovelSummary {
  const chapters: Chapter[] = mockStorage.getChapters(novel.id);
  return toSummary({
    ...novel,
    chapter_count: chapters.length,
    total_word_count: chapters.reduce((sum, chapter) => sum + count(chapter.word_count), 0),
  });
}

/** Every novel of the library, newest id first in the database, in stored order in the fallback store. */
export function loadNovelSummaries(): Promise<NovelSummary[]> {
  return withStore(
    async (db) => (await db.select<Record<string, unknown>>(SUMMARIES)).map(toSummary),
    () => mockStorage.getNovels().map(localSummary),
  );
}
