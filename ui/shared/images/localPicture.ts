// Turning a stored picture reference back into something an image element can show.

import type { ImageRef } from '../../data/types';
import { readFile } from '../../data/host/files';
import { documentDir, join } from '../../data/host/paths';
import { pictureMimeType } from './dataUrl';
import { PICTURE_ROOT } from './pictureStore';
import { logFailure, logWarning } from '../../data/failure';

/** Data URLs and web addresses are shown as they are. */
export function isDirectPicture(value: ImageRef): boolean {
  return value.startsWith('data:') || value.startsWith('http');
}

async function objectUrlOf(path: string): Promise<string> {
  const bytes = await readFile(path);
  const type = pictureMimeType(path);
  return URL.createObjectURL(new Blob([bytes as Uint8Array<ArrayBuffer>], type ? { type } : {}));
}

/**
 * The part of a stored path after the first "Quillmere" (such as
 * /novels/3/cover_1.jpg), with "/" separators; null without the folder name or
 * when the part would climb out of the folder.
 */
export function recoverableRemainder(value: string): string | null {
  const normal = value.replace(/\\/g, '/');
  const at = normal.indexOf(PICTURE_ROOT);
  if (at < 0) return null;
  const remainder = normal.slice(at + PICTURE_ROOT.length);
  return remainder.split('/').includes('..') ? null : remainder;
}

/**
 * An object URL of the picture file at a stored absolute path, or null. When the
 * file cannot be read (the Documents folder has moved: another user or machine),
 * the same place under the current Documents folder is tried. Never rejects; the
 * caller revokes the URL.
 */
export async function loadLocalPicture(value: string): Promise<string | null> {
  try {
    return await objectUrlOf(value);
  } catch {
    const remainder = recoverableRemainder(value);
    if (remainder === null) return null;
    try {
      const candidate = await join(await join(await documentDir(), PICTURE_ROOT), remainder);
      logWarning('Attempting to recover image path:', candidate);
      return await objectUrlOf(candidate);
    } catch {
      logFailure('Failed to recover local image:', value);
      return null;
    }
  }
}
