// A chapter's PDF or DOCX file for the workspace. The writers are loaded only
// when a chapter is exported.

import type { ExportChapterRow } from '../types';

export type ChapterFileKind = 'pdf' | 'docx';

/** Writes the chapter's file and hands it to the download; a failure reaches the caller. */
export async function exportChapterFile(
  kind: ChapterFileKind,
  novelTitle: string,
  chapter: ExportChapterRow,
): Promise<void> {
  if (kind === 'pdf') {
    const { exportChapterAsPDF } = await import('../pdf/chapterPdf');
    await exportChapterAsPDF(novelTitle, chapter);
  } else {
    const { exportChapterAsWord } = await import('../docx/chapterDocx');
    await exportChapterAsWord(novelTitle, chapter);
  }
}
