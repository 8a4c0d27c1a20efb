// The chapter_snapshots table: saved versions of a chapter.

import { mockStorage } from '../mockStorage';
import { withStore } from '../store';
import type { ChapterSnapshot } from '../types';
import { deleteStatement, insertStatement } from './columns';
import { CHAPTER_SNAPSHOTS } from './writingTables';

const byNewest = (a: ChapterSnapshot, b: ChapterSnapshot) =>
  a.created_at < b.created_at ? 1 : a.created_at > b.created_at ? -1 : b.id - a.id;

/** The chapter's versions, newest first. */
export function listSnapshots(chapterId: number): Promise<ChapterSnapshot[]> {
  return withStore(
    (db) =>
      db.select<ChapterSnapshot>(
        'SELECT * FROM chapter_snapshots WHERE chapter_id = $1 ORDER BY created_at DESC, id DESC',
        [chapterId],
      ),
    () => [...mockStorage.getSnapshots(chapterId)].sort(byNewest),
  );
}

export async function insertSnapshot(chapterId: number, html: string, note: string): Promise<void> {
  await withStore<unknown>(
    (db) => db.execute(insertStatement(CHAPTER_SNAPSHOTS, ['chapter_id', 'content', 'note']), [chapterId, html, note]),
    () => mockStorage.saveSnapshot(chapterId, html, note),
  );
}

export async function deleteSnapshot(chapterId: number, snapshotId: number): Promise<void> {
  await withStore<unknown>(
    (db) => db.execute(deleteStatement(CHAPTER_SNAPSHOTS), [snapshotId]),
    () => mockStorage.deleteSnapshot(chapterId, snapshotId),
  );
}
