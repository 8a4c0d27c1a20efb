// The workspace's chapter writes, each with its fallback-store branch.

import { mockStorage } from '../../data/mockStorage';
import { withStore } from '../../data/store';
import type { Chapter, ChapterStatus } from '../../data/types';
import { checkedChapterField, storedFieldValue } from './chapterFields';
import { parseChapter } from './parse';
import type { OpenChapter } from './types';

/**
 * Adds an empty chapter at the given place and returns the stored row. The
 * row is read back by the id the insert reports, never as "the latest chapter".
 */
export function insertChapter(novelId: number, title: string, orderIndex: number): Promise<OpenChapter> {
  return withStore(
    async (db) => {
      const { lastInsertId } = await db.execute(
        'INSERT INTO chapters (novel_id, title, content, summary, objective, location, characters, order_index, metadata) ' +
          'VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9)',
        [novelId, title, '', '', '', '', '[]', orderIndex, '{}'],
      );
      const [row] = await db.select<Chapter>('SELECT * FROM chapters WHERE id = $1', [lastInsertId]);
      if (!row) throw new Error(`chapter ${lastInsertId} was not stored`);
      return { ...parseChapter(row), characters: [], metadata: {} };
    },
    () =>
      parseChapter(
        mockStorage.saveChapter(novelId, {
          title,
          content: '',
          summary: '',
          objective: '',
          location: '',
          characters: [],
          order_index: orderIndex,
          word_count: 0,
        }),
      ),
  );
}

/**
 * Fallback store: merges the patch into the chapter as stored now. The store
 * saves whole records, and the page's copy may hold an older text than the
 * one the writing session stored since.
 */
function patchStoredChapter(novelId: number, chapterId: number, patch: Partial<Chapter>): void {
  const stored = mockStorage.getChapters(novelId).find((chapter) => chapter.id === chapterId);
  if (stored) mockStorage.saveChapter(novelId, { ...stored, ...patch });
}

export function deleteChapter(novelId: number, chapterId: number): Promise<void> {
  return withStore(
    async (db) => {
      await db.execute('DELETE FROM chapters WHERE id = $1', [chapterId]);
    },
    () => mockStorage.deleteChapter(novelId, chapterId),
  );
}

/** An archived chapter comes back as a draft; any other becomes archived. */
export const toggledChapterStatus = (status: ChapterStatus): ChapterStatus => (status === 'archived' ? 'draft' : 'archived');

/** Sets the status only (updated_at is left as it was). */
export function setChapterStatus(novelId: number, chapterId: number, status: ChapterStatus): Promise<void> {
  return withStore(
    async (db) => {
      await db.execute('UPDATE chapters SET status = $1 WHERE id = $2', [status, chapterId]);
    },
    () => patchStoredChapter(novelId, chapterId, { status }),
  );
}

/**
 * Writes one field of a chapter. The
 * column is checked against the allowed list before it goes into the
 * statement. Writes are not awaited one by one: the connection sends them in
 * the order they were issued, so the last value typed is the one that stays.
 */
export function writeChapterField(novelId: number, chapterId: number, field: string, value: unknown): Promise<void> {
  const column = checkedChapterField(field);
  return withStore(
    async (db) => {
      await db.execute(`UPDATE chapters SET ${column} = $1, updated_at = CURRENT_TIMESTAMP WHERE id = $2`, [
        storedFieldValue(column, value),
        chapterId,
      ]);
    },
    () => patchStoredChapter(novelId, chapterId, { [column]: value }),
  );
}
