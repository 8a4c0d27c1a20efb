import type { Chapter, Novel } from '../../data/types';
import { readIdList, readObject, readTextList } from '../../data/jsonColumns';
import type { ChapterEntry, OpenChapter, WorkspaceNovel } from './types';

export function parseNovel(row: Novel): WorkspaceNovel {
  return {
    ...row,
    categories: readTextList(row.categories),
    tags: readTextList(row.tags),
    plotting_data: readObject(row.plotting_data),
    language: row.language || 'es-MX',
  };
}

export function parseChapter(row: Chapter): OpenChapter;
export function parseChapter(row: Omit<Chapter, 'content'>): ChapterEntry;
export function parseChapter(row: Omit<Chapter, 'content'> & { content?: string | null }): ChapterEntry {
  return { ...row, characters: readIdList(row.characters), metadata: readObject(row.metadata) };
}
