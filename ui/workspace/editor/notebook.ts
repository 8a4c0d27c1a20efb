// The chapter notebook: the outline (the summary column) and the scratch notes
// (metadata.scratchpad). Only with the database; there is no fallback notebook.

import { getDb } from '../../data/connection';
import { safeParse } from '../../data/safeParse';
import type { ChapterMetadata } from '../../data/types';

export interface NotebookRecord {
  summary: string;
  objective: string;
  metadata: ChapterMetadata;
}

export const EMPTY_NOTEBOOK: NotebookRecord = { summary: '', objective: '', metadata: {} };

type NotebookRow = { summary: string | null; objective: string | null; metadata: unknown };

/** The chapter's notebook as stored; null without a database or when the chapter is gone. */
export async function readNotebook(chapterId: number): Promise<NotebookRecord | null> {
  const db = await getDb();
  if (!db) return null;
  const [row] = await db.select<NotebookRow>('SELECT summary, objective, metadata FROM chapters WHERE id = $1', [
    chapterId,
  ]);
  if (!row) return null;
  return {
    summary: row.summary ?? '',
    objective: row.objective ?? '',
    metadata: safeParse<ChapterMetadata>(row.metadata, {}),
  };
}

/** Writes the outline; the connection sends writes in the order they were issued. */
export async function writeOutline(chapterId: number, text: string): Promise<void> {
  const db = await getDb();
  if (!db) return;
  await db.execute('UPDATE chapters SET summary = $1 WHERE id = $2', [text, chapterId]);
}

/** Writes the metadata object as read, with scratchpad set to the text. */
export async function writeScratchpad(chapterId: number, metadata: ChapterMetadata, text: string): Promise<void> {
  const db = await getDb();
  if (!db) return;
  await db.execute('UPDATE chapters SET metadata = $1 WHERE id = $2', [
    JSON.stringify({ ...metadata, scratchpad: text }),
    chapterId,
  ]);
}
