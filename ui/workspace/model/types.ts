// What the workspace holds: the novel with its lists parsed, and the chapters
// with their cast and metadata parsed.

import type { Chapter, ChapterCast, ChapterMetadata, Novel, PlottingData } from '../../data/types';

export interface WorkspaceNovel extends Omit<Novel, 'categories' | 'tags' | 'plotting_data'> {
  categories: string[];
  tags: string[];
  plotting_data: PlottingData;
}

/**
 * A chapter of the page's list. Entries read from the database carry no
 * content (the list never pulls every chapter's text); the fallback store's
 * entries do.
 */
export interface ChapterEntry extends Omit<Chapter, 'characters' | 'metadata' | 'content'> {
  characters: ChapterCast;
  metadata: ChapterMetadata;
  content?: string | null;
}

/** The chapter shown in the writing session: a full row, text included. */
export interface OpenChapter extends ChapterEntry {
  content: string | null;
}
