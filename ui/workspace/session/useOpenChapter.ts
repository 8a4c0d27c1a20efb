import { useCallback, useRef, useState } from 'react';
import { createLoadGate } from '../../shared/load/latestLoad';
import { checkedChapterField, writeChapterField, type FieldWriteOptions } from '../../data/tables/chapters';
import { loadChapter } from '../model/loads';
import type { OpenChapter } from '../model/types';
import { logFailure } from '../../data/failure';

/**
 * The chapter shown in the writing session and the writes on its fields. The
 * open chapter is also kept in a ref so that writes issued between two renders
 * (one per keystroke) each build on the previous one.
 */
export function useOpenChapter(novelId: number, reloadChapters: () => Promise<void>) {
  const [openChapter, setOpenChapterState] = useState<OpenChapter | null>(null);
  const [sessionShown, setSessionShown] = useState(false);
  // The chapter just created: the session opens it with the caret in the editor.
  const [newChapterId, setNewChapterId] = useState<number | null>(null);
  const openRef = useRef<OpenChapter | null>(null);
  const openGate = useRef(createLoadGate()).current;
  // The last field write issued; writes finish in the order issued, so once it has, all have.
  const lastWrite = useRef<Promise<void>>(Promise.resolve());

  /** Replaces the open chapter, or changes it from its latest value. */
  const setOpenChapter = useCallback((next: OpenChapter | null | ((was: OpenChapter | null) => OpenChapter | null)) => {
    openRef.current = typeof next === 'function' ? next(openRef.current) : next;
    setOpenChapterState(openRef.current);
  }, []);

  /** Shows a chapter row that is already at hand (a chapter just created). */
  const showChapter = useCallback(
    (chapter: OpenChapter) => {
      openGate.begin(); // a chapter still being read for an earlier click must not replace this one
      setNewChapterId(chapter.id);
      setOpenChapter(chapter);
      setSessionShown(true);
    },
    [openGate, setOpenChapter],
  );

  /** Opens a chapter of the list in the writing session; its text is read now, not with the list. */
  const onOpenChapter = useCallback(
    async (chapterId: number) => {
      const isLatest = openGate.begin();
      try {
        const chapter = await loadChapter(novelId, chapterId);
        if (!chapter || !isLatest()) return;
        setNewChapterId(null);
        setOpenChapter(chapter);
        setSessionShown(true);
      } catch (error) {
        logFailure('Error opening chapter:', error);
      }
    },
    [novelId, openGate, setOpenChapter],
  );

  /**
   * Sets one column of the open chapter: at once in the page, then one write
   * per call (not awaited; the connection keeps them in the order issued). The
   * chapter list is not touched; it is reloaded when the session closes.
   */
  const updateChapterMetadata = useCallback(
    (field: string, value: unknown, options?: FieldWriteOptions) => {
      const current = openRef.current;
      if (!current) return;
      const column = checkedChapterField(field);
      const next = { ...current, [column]: value } as OpenChapter;
      setOpenChapter(next);
      lastWrite.current = writeChapterField(novelId, current.id, column, value, options).catch((error: unknown) => {
        logFailure('Error updating chapter:', error);
      });
    },
    [novelId, setOpenChapter],
  );

  /** Whether the chapter is the open one now (a late reply for another chapter is dropped). */
  const isOpenChapter = useCallback((chapterId: number) => openRef.current?.id === chapterId, []);

  /**
   * Leaves the writing session: clears the open chapter and reloads the list
   * once the field writes still under way have been stored (a read sent
   * earlier would overtake them and show an older title).
   */
  const closeSession = useCallback(() => {
    openGate.begin();
    setSessionShown(false);
    setOpenChapter(null);
    void lastWrite.current.then(reloadChapters);
  }, [openGate, reloadChapters, setOpenChapter]);

  return {
    openChapter,
    newChapterId,
    sessionShown,
    setOpenChapter,
    showChapter,
    onOpenChapter,
    updateChapterMetadata,
    isOpenChapter,
    closeSession,
  };
}

export type OpenChapterState = ReturnType<typeof useOpenChapter>;
