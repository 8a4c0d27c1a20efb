// A chapter's PDF or DOCX file for the workspace. The writers are loaded only
// when a chapter is exported.

import { replacedCharactersMessage } from '../common/replacedCharacters';
import type { ExportChapterRow } from '../types';

export type ChapterFileKind = 'pdf' | 'docx';

/**
 * Writes the chapter's file and hands it to the download; a failure reaches the
 * caller. Gives a warning for the author when some characters could not be shown.
 */
export async function exportChapterFile(
  kind: ChapterFileKind,
  novelTitle: string,
  chapter: ExportChapterRow,
): Promise<string | null> {
  if (kind === 'pdf') {
    const { exportChapterAsPDF } = await import('../pdf/chapterPdf');
    const replaced = await exportChapterAsPDF(novelTitle, chapter);
    return replaced > 0 ? replacedCharactersMessage(replaced) : null;
  } else {
    const { exportChapterAsWord } = await import('../docx/chapterDocx');
    await exportChapterAsWord(novelTitle, chapter);
    return null;
  }
}
