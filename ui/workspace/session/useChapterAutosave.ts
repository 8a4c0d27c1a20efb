import { useEffect, useRef, useState, useSyncExternalStore } from 'react';
import { checkGoalReached, trackWritingActivity } from '../../data/tables/writingStats';
import { useModals } from '../../frame';
import { createAutosave, type Autosave, type SaveState } from './autosave';
import { storeChapterText } from '../../data/tables/chapters';
import { registerAutosave } from './flushOnLeave';

export const goalMessage = (streak: number) => `¡Bravo! Objetivo diario alcanzado. Racha de ${streak} días.`;

export interface ChapterAutosaveOptions {
  novelId: number;
  /** After a store: the page updates its open chapter and its chapter list. */
  onStored?: (chapterId: number, content: string, words: number) => void;
}

/** The autosave of a writing session, registered for the flush on leaving while the session is mounted. */
export function useChapterAutosave(options: ChapterAutosaveOptions): Autosave {
  const { showToast } = useModals();
  const latest = useRef({ ...options, showToast });
  latest.current = { ...options, showToast };

  const [autosave] = useState(() =>
    createAutosave({
      store: (chapterId, html, words) => storeChapterText(latest.current.novelId, chapterId, html, words),
      trackWords: trackWritingActivity,
      checkGoal: checkGoalReached,
      onGoalReached: (streak) => latest.current.showToast(goalMessage(streak), 'success'),
      onStored: (chapterId, html, words) => latest.current.onStored?.(chapterId, html, words),
    }),
  );

  useEffect(() => {
    const leave = registerAutosave(autosave);
    return () => void leave();
  }, [autosave]);

  return autosave;
}

export function useSaveState(autosave: Autosave, chapterId: number): SaveState {
  return useSyncExternalStore(autosave.subscribe, () => autosave.state(chapterId));
}
