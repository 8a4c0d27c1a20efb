// The chapter notebook's scratch notes (metadata.scratchpad). Only with the
// database; there is no fallback notebook. Its outline is the summary column,
// shown and written through the open chapter like the sidebar's summary.

import { selectNotebook, writeChapterMetadata } from '../../data/tables/chapters';
import type { ChapterMetadata } from '../../data/types';
import { readObject } from '../../data/jsonColumns';

export interface NotebookRecord {
  summary: string;
  objective: string;
  metadata: ChapterMetadata;
}

export const EMPTY_NOTEBOOK: NotebookRecord = { summary: '', objective: '', metadata: {} };

/** The chapter's notebook as stored; null without a database or when the chapter is gone. */
export async function readNotebook(chapterId: number): Promise<NotebookRecord | null> {
  const row = await selectNotebook(chapterId);
  if (!row) return null;
  return {
    summary: row.summary ?? '',
    objective: row.objective ?? '',
    metadata: readObject<ChapterMetadata>(row.metadata),
  };
}

/** Writes the metadata object as read, with scratchpad set to the text. */
export function writeScratchpad(chapterId: number, metadata: ChapterMetadata, text: string): Promise<void> {
  return writeChapterMetadata(chapterId, { ...metadata, scratchpad: text });
}
