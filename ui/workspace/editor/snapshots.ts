// Saved versions of a chapter (chapter_snapshots), with the fallback store
// outside the host.

import { mockStorage } from '../../data/mockStorage';
import { withStore } from '../../data/store';
import type { ChapterSnapshot } from '../../data/types';

export const UNNAMED_VERSION = 'Sin nombre';

const byNewest = (a: ChapterSnapshot, b: ChapterSnapshot) =>
  a.created_at < b.created_at ? 1 : a.created_at > b.created_at ? -1 : b.id - a.id;

/** The chapter's versions, newest first. */
export function listSnapshots(chapterId: number): Promise<ChapterSnapshot[]> {
  return withStore(
    (db) =>
      db.select<ChapterSnapshot>('SELECT * FROM chapter_snapshots WHERE chapter_id = $1 ORDER BY created_at DESC, id DESC', [
        chapterId,
      ]),
    () => [...mockStorage.getSnapshots(chapterId)].sort(byNewest),
  );
}

/** Saves the HTML as a version named name (or "Sin nombre"). */
export async function saveSnapshot(chapterId: number, html: string, name: string): Promise<void> {
  const note = name.trim() || UNNAMED_VERSION;
  await withStore<unknown>(
    (db) => db.execute('INSERT INTO chapter_snapshots (chapter_id, content, note) VALUES ($1, $2, $3)', [chapterId, html, note]),
    () => mockStorage.saveSnapshot(chapterId, html, note),
  );
}

export async function deleteSnapshot(chapterId: number, snapshotId: number): Promise<void> {
  await withStore<unknown>(
    (db) => db.execute('DELETE FROM chapter_snapshots WHERE id = $1', [snapshotId]),
    () => mockStorage.deleteSnapshot(chapterId, snapshotId),
  );
}
