// The picture-file store: pictures chosen as data URLs are written as files
// under Documents/Quillmere and the callers keep the returned absolute path.

import { exists, mkdir, writeFile } from '../../data/host/files';
import { documentDir, join } from '../../data/host/paths';
import { dataUrlBytes, dataUrlExtension } from './dataUrl';
import { nextStamp, safeSegment } from './fileNames';
import { NOT_A_PICTURE, PictureRejected } from './pickedPicture';
import { pictureKind } from './pictureHeader';
import { logFailure } from '../../data/failure';

/** The product folder under the Documents folder. */
export const PICTURE_ROOT = 'Quillmere';

async function savePicture(folders: string[], base: string, dataUrl: string, failureText: string): Promise<string> {
  try {
    const bytes = dataUrlBytes(dataUrl);
    // Only pictures are ever written here, whatever the data URL's header claims.
    if (pictureKind(bytes) === 'unknown') throw new PictureRejected('notPicture', NOT_A_PICTURE);
    const documents = await documentDir();
    const folder = await join(PICTURE_ROOT, ...folders);
    if (!(await exists(folder))) await mkdir(folder);
    const extension = dataUrlExtension(dataUrl);
    let file: string;
    do {
      file = await join(folder, `${base}_${nextStamp()}.${extension}`);
    } while (await exists(file));
    await writeFile(file, bytes);
    return await join(documents, file);
  } catch (error) {
    logFailure(failureText, error);
    throw error;
  }
}

type NovelFolder = string | number;

function saveEntityPicture(kind: string, failureText: string) {
  return (novelFolder: NovelFolder, baseName: string, dataUrl: string): Promise<string> =>
    savePicture(['novels', safeSegment(novelFolder), kind], safeSegment(baseName), dataUrl, failureText);
}

export const saveCharacterImage = saveEntityPicture('characters', 'Failed to save image to disk:');
export const saveLocationImage = saveEntityPicture('locations', 'Failed to save location image:');
export const saveItemImage = saveEntityPicture('items', 'Failed to save item image:');
export const saveFactionImage = saveEntityPicture('factions', 'Failed to save faction image:');

export function saveNovelCover(novelId: NovelFolder, dataUrl: string): Promise<string> {
  return savePicture(['novels', safeSegment(novelId)], 'cover', dataUrl, 'Failed to save novel cover:');
}

export function saveUserAvatar(dataUrl: string): Promise<string> {
  return savePicture(['user'], 'avatar', dataUrl, 'Failed to save user avatar:');
}
