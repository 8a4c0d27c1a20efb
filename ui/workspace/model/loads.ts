// The workspace's reads: the rows of the table modules, parsed for the page.

import { selectChapter, selectChapterList } from '../../data/tables/chapters';
import { selectNovel } from '../../data/tables/novels';
import { parseChapter, parseNovel } from './parse';
import type { ChapterEntry, OpenChapter, WorkspaceNovel } from './types';

export async function loadNovel(novelId: number): Promise<WorkspaceNovel | null> {
  const row = await selectNovel(novelId);
  return row ? parseNovel(row) : null;
}

/** The novel's chapters in order_index order (chapters sharing an index in creation order). */
export async function loadChapterList(novelId: number): Promise<ChapterEntry[]> {
  return (await selectChapterList(novelId)).map((row) => parseChapter(row));
}

/** One chapter of the novel with its text, or null when the novel has no such chapter. */
export async function loadChapter(novelId: number, chapterId: number): Promise<OpenChapter | null> {
  const row = await selectChapter(novelId, chapterId);
  return row ? parseChapter(row) : null;
}
