// One entry of the library: a novel with its chapter count, word total and
// parsed category and tag lists.

import { selectNovelsWithTotals } from '../data/tables/novels';
import type { CategoryList, Novel, TagList } from '../data/types';
import { readTextList } from '../data/jsonColumns';

export interface NovelSummary extends Omit<Novel, 'categories' | 'tags'> {
  chapter_count: number;
  total_word_count: number;
  categories: CategoryList;
  tags: TagList;
}

const count = (value: unknown): number => (typeof value === 'number' && Number.isFinite(value) ? value : 0);

export function toSummary(row: object): NovelSummary {
  const fields = row as Record<string, unknown>;
  return {
    ...(row as Novel),
    chapter_count: count(fields.chapter_count),
    total_word_count: count(fields.total_word_count),
    categories: readTextList(fields.categories),
    tags: readTextList(fields.tags),
  };
}

/** Every novel of the library, newest id first in the database, in stored order in the fallback store. */
export async function loadNovelSummaries(): Promise<NovelSummary[]> {
  return (await selectNovelsWithTotals()).map((row) => toSummary(row));
}
