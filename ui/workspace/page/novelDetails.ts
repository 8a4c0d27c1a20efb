// The details save of the workspace: the edited novel fields, with a picked
// cover stored as a picture file.

import { updateNovelDetails } from '../../data/tables/novels';
import type { NovelDraft } from '../../frame';
import { logFailure } from '../../data/failure';
import { saveNovelCover } from '../../shared/images/pictureStore';

/** The picture to store: a picked picture becomes a file path; when storing it fails, the data URL itself. */
async function storedCover(novelId: number, image: string): Promise<string> {
  if (!image.startsWith('data:image')) return image;
  try {
    return await saveNovelCover(novelId, image);
  } catch (error) {
    logFailure('Error saving novel cover:', error);
    return image;
  }
}

export async function saveNovelDetails(novelId: number, draft: NovelDraft): Promise<void> {
  const image = await storedCover(novelId, draft.image);
  const { title, description, categories, tags, saga } = draft;
  await updateNovelDetails(novelId, { title, description, image, categories, tags, saga });
}
