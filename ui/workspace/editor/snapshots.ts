// Saved versions of a chapter: a version saved without a name is "Sin nombre".

import { insertSnapshot } from '../../data/tables/chapterSnapshots';

export { deleteSnapshot, listSnapshots } from '../../data/tables/chapterSnapshots';

export const UNNAMED_VERSION = 'Sin nombre';

/** Saves the HTML as a version named name (or "Sin nombre"). */
export function saveSnapshot(chapterId: number, html: string, name: string): Promise<void> {
  return insertSnapshot(chapterId, html, name.trim() || UNNAMED_VERSION);
}
