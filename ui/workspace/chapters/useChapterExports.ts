import { selectChapter } from '../../data/tables/chapters';
import { downloadFailureMessage, exportChapterFile, type ChapterFileKind } from '../../export';
import { useModals } from '../../frame';
import { logFailure } from '../../data/failure';
import type { ChapterEntry } from '../model/types';

const DONE: Record<ChapterFileKind, string> = {
  pdf: 'Capítulo exportado a PDF',
  docx: 'Capítulo exportado a Word',
};

/** A chapter's PDF or Word file from its menu; the list holds no text, so the stored chapter is read first. */
export function useChapterExports(novelId: number, novelTitle: string) {
  const { showToast } = useModals();
  return async (kind: ChapterFileKind, chapter: ChapterEntry) => {
    try {
      const stored = await selectChapter(novelId, chapter.id);
      if (!stored) throw new Error(`chapter ${chapter.id} is not stored`);
      const warning = await exportChapterFile(kind, novelTitle, stored);
      showToast(DONE[kind], 'success');
      if (warning) showToast(warning, 'warning');
    } catch (error) {
      logFailure('Chapter export failed:', error);
      showToast(downloadFailureMessage(error) ?? 'Error al exportar capítulo', 'error');
    }
  };
}
