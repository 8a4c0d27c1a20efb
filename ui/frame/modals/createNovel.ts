// The one place where a new novel row is written.

import { mockStorage } from '../../data/mockStorage';
import { withStore } from '../../data/store';
import { saveNovelCover } from '../images/pictureStore';
import type { NovelDraft } from './types';

const isPictureData = (image: string) => image.startsWith('data:image');

/**
 * Inserts the novel and returns its id. A picked cover is then stored as a file
 * and the row points at it; when storing the cover fails the novel stays with
 * the data URL. Rejects when the novel itself could not be stored.
 */
export function createNovel(draft: NovelDraft): Promise<number> {
  return withStore(
    async (db) => {
      const { lastInsertId: id } = await db.execute(
        'INSERT INTO novels (title, description, image, categories, tags, saga) VALUES ($1, $2, $3, $4, $5, $6)',
        [draft.title, draft.description, draft.image, JSON.stringify(draft.categories), JSON.stringify(draft.tags), draft.saga],
      );
      if (isPictureData(draft.image)) {
        try {
          const path = await saveNovelCover(id, draft.image);
          await db.execute('UPDATE novels SET image = $1 WHERE id = $2', [path, id]);
        } catch (error) {
          console.error('Error saving novel cover during creation:', error);
        }
      }
      return id;
    },
    async () => {
      const { id } = mockStorage.saveNovel(draft);
      if (isPictureData(draft.image)) {
        try {
          mockStorage.updateNovel(id, { image: await saveNovelCover(id, draft.image) });
        } catch (error) {
          console.error('Error saving novel cover in mock storage:', error);
        }
      }
      return id;
    },
  );
}

/** Saga names of the library for the create dialog's list; the empty saga is never offered. */
export function loadSagaNames(): Promise<string[]> {
  const named = (saga: unknown): saga is string => typeof saga === 'string' && saga.trim() !== '';
  return withStore(
    async (db) => {
      const rows = await db.select<{ saga: unknown }>('SELECT DISTINCT saga FROM novels WHERE saga IS NOT NULL');
      return rows.map((row) => row.saga).filter(named);
    },
    () => [...new Set(mockStorage.getNovels().map((novel) => novel.saga).filter(named))],
  );
}
