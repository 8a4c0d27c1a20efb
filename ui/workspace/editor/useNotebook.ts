import { useEffect, useState } from 'react';
import { EMPTY_NOTEBOOK, readNotebook, writeScratchpad, type NotebookRecord } from './notebook';
import { logFailure } from '../../data/failure';

const saveFailed = (error: unknown) => logFailure('Failed to save chapter notebook:', error);

/**
 * The chapter's scratch notes, read when the chapter is set; each keystroke
 * shows at once and writes the whole text. (The outline is the open chapter's
 * summary, which the session keeps.)
 */
export function useNotebook(chapterId: number) {
  const [notebook, setNotebook] = useState<NotebookRecord>(EMPTY_NOTEBOOK);

  useEffect(() => {
    let current = true;
    setNotebook(EMPTY_NOTEBOOK);
    readNotebook(chapterId).then(
      (record) => {
        if (current && record) setNotebook(record);
      },
      (error: unknown) => logFailure('Failed to load chapter notebook:', error),
    );
    return () => {
      current = false;
    };
  }, [chapterId]);

  return {
    notebook,
    setNotes(text: string) {
      setNotebook((record) => ({ ...record, metadata: { ...record.metadata, scratchpad: text } }));
      writeScratchpad(chapterId, notebook.metadata, text).catch(saveFailed);
    },
  };
}
