// The autosave's one write: a chapter's content and word count. Only these two
// columns (and updated_at) are written, never a copy of the chapter's other
// fields, which the sidebar may have changed since the chapter was opened.

import { mockStorage } from '../../data/mockStorage';
import { withStore } from '../../data/store';

export async function storeChapterText(novelId: number, chapterId: number, html: string, words: number): Promise<void> {
  await withStore<unknown>(
    (db) =>
      db.execute('UPDATE chapters SET content = $1, word_count = $2, updated_at = CURRENT_TIMESTAMP WHERE id = $3', [
        html,
        words,
        chapterId,
      ]),
    () => {
      // The fallback store saves whole records: merge into the record as stored now.
      const stored = mockStorage.getChapters(novelId).find((chapter) => chapter.id === chapterId);
      if (stored) mockStorage.saveChapter(novelId, { ...stored, content: html, word_count: words });
    },
  );
}
