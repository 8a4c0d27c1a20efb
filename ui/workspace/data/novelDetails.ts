// The details save of the workspace: the edited novel fields, with a picked
// cover stored as a picture file.

import { mockStorage } from '../../data/mockStorage';
import { withStore } from '../../data/store';
import { saveNovelCover } from '../../frame';
import type { NovelDraft } from '../../frame';

/** The picture to store: a picked picture becomes a file path; when storing it fails, the data URL itself. */
async function storedCover(novelId: number, image: string): Promise<string> {
  if (!image.startsWith('data:image')) return image;
  try {
    return await saveNovelCover(novelId, image);
  } catch (error) {
    console.error('Error saving novel cover:', error);
    return image;
  }
}

export async function saveNovelDetails(novelId: number, draft: NovelDraft): Promise<void> {
  const image = await storedCover(novelId, draft.image);
  const { title, description, categories, tags, saga } = draft;
  await withStore(
    async (db) => {
      await db.execute(
        'UPDATE novels SET title=$1, description=$2, image=$3, categories=$4, tags=$5, saga=$6, updated_at=CURRENT_TIMESTAMP WHERE id=$7',
        [title, description, image, JSON.stringify(categories), JSON.stringify(tags), saga, novelId],
      );
    },
    () => {
      mockStorage.updateNovel(novelId, { title, description, image, categories, tags, saga });
    },
  );
}
