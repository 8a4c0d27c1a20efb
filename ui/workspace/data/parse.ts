import { safeParse } from '../../data/safeParse';
import type { Chapter, Novel } from '../../data/types';
import { readTextList } from '../../pages/library/novelSummary';
import type { ChapterEntry, OpenChapter, WorkspaceNovel } from './types';

const objectOf = <T extends object>(value: unknown): T => {
  const parsed = safeParse<unknown>(value, {});
  return (parsed && typeof parsed === 'object' && !Array.isArray(parsed) ? parsed : {}) as T;
};

const listOf = (value: unknown): number[] => {
  const parsed = safeParse<unknown>(value, []);
  return Array.isArray(parsed) ? (parsed as number[]) : [];
};

export function parseNovel(row: Novel): WorkspaceNovel {
  return {
    ...row,
    categories: readTextList(row.categories),
    tags: readTextList(row.tags),
    plotting_data: objectOf(row.plotting_data),
    language: row.language || 'es-MX',
  };
}

export function parseChapter(row: Chapter): OpenChapter;
export function parseChapter(row: Omit<Chapter, 'content'>): ChapterEntry;
export function parseChapter(row: Omit<Chapter, 'content'> & { content?: string | null }): ChapterEntry {
  return { ...row, characters: listOf(row.characters), metadata: objectOf(row.metadata) };
}

