// The one place where a new novel row is written.

import { isDesktopHost } from '../../data/bridge';
import { insertNovel, selectSagaNames, setNovelImage } from '../../data/tables/novels';
import { logFailure } from '../../data/failure';
import { saveNovelCover } from '../../shared/images/pictureStore';
import type { NovelDraft } from './types';

const isPictureData = (image: string) => image.startsWith('data:image');

/**
 * Inserts the novel and returns its id. A picked cover is then stored as a file
 * and the row points at it; when storing the cover fails the novel stays with
 * the data URL. Rejects when the novel itself could not be stored.
 */
export async function createNovel(draft: NovelDraft): Promise<number> {
  const id = await insertNovel(draft);
  if (isPictureData(draft.image)) {
    try {
      await setNovelImage(id, await saveNovelCover(id, draft.image));
    } catch (error) {
      logFailure(
        isDesktopHost() ? 'Error saving novel cover during creation:' : 'Error saving novel cover in mock storage:',
        error,
      );
    }
  }
  return id;
}

/** Saga names of the library for the create dialog's list; the empty saga is never offered. */
export const loadSagaNames = selectSagaNames;
