import { useCallback, useRef } from 'react';
import { useModals } from '../../frame';
import { attempt, logFailure } from '../../data/failure';
import { deleteChapter, insertChapter, setChapterStatus, toggledChapterStatus } from '../../data/tables/chapters';
import { parseChapter } from '../model/parse';
import type { ChapterEntry, OpenChapter } from '../model/types';
import type { WorkspaceLists } from '../page/useWorkspaceLists';

/** Title of the chapter the "Nuevo Capítulo" button and the newChapter flag add. */
export const nextChapterTitle = (count: number) => `Capítulo ${count + 1}`;

/** Chapter creation, deletion and archiving. */
export function useChapterActions(novelId: number, lists: WorkspaceLists, showChapter: (chapter: OpenChapter) => void) {
  const { openConfirmation } = useModals();
  const { chaptersRef, addChapter, reloadChapters } = lists;
  const creating = useRef(false);

  /**
   * Adds a chapter after those loaded and opens it. While the insert runs
   * further requests are ignored, so a quick second click cannot give two
   * chapters the same place; the new chapter joins the loaded list at once, so
   * the next request takes the next place even while the list is read again.
   */
  const createChapter = useCallback(
    async (title?: string) => {
      if (creating.current) return;
      creating.current = true;
      let chapter: OpenChapter;
      try {
        const count = chaptersRef.current.length;
        chapter = parseChapter(await insertChapter(novelId, title ?? nextChapterTitle(count), count + 1));
        addChapter(chapter);
      } catch (error) {
        logFailure('Error creating chapter:', error);
        return;
      } finally {
        creating.current = false;
      }
      showChapter(chapter);
      await reloadChapters();
    },
    [novelId, chaptersRef, addChapter, reloadChapters, showChapter],
  );

  const removeChapter = (chapter: ChapterEntry) =>
    openConfirmation({
      title: 'Eliminar Capítulo',
      message: '¿Estás seguro de que quieres eliminar este capítulo? Esta acción no se puede deshacer.',
      type: 'danger',
      confirmText: 'Eliminar Capítulo',
      onConfirm: async () => {
        if (await attempt(() => deleteChapter(novelId, chapter.id), 'Error deleting chapter:')) await reloadChapters();
      },
    });

  const toggleChapterArchive = async (chapter: ChapterEntry) => {
    const status = toggledChapterStatus(chapter.status);
    if (!(await attempt(() => setChapterStatus(novelId, chapter.id, status), 'Error changing chapter status:'))) {
      return false;
    }
    await reloadChapters();
    return true;
  };

  return { createChapter, removeChapter, toggleChapterArchive };
}
