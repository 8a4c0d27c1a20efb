import { useCallback } from 'react';
import { deleteLexiconEntry, insertLexiconWord } from '../../data/tables/lexicon';
import { logFailure } from '../../data/failure';
import type { NoticeType } from '../../shared/usePageNotice';

/**
 * The lexicon writes handed to the editor and the chapter sidebar. After each
 * the lexicon is reloaded; an added word (also one the novel had already) is
 * announced. A failed write is logged and changes nothing on screen.
 */
export function useLexiconActions(
  novelId: number,
  reloadLexicon: () => Promise<void>,
  showNotice: (message: string, type?: NoticeType) => void,
) {
  const onAddLexicon = useCallback(
    async (word: string) => {
      const trimmed = word.trim();
      if (trimmed === '') return;
      try {
        await insertLexiconWord(novelId, trimmed);
      } catch (error) {
        logFailure('Error adding lexicon word:', error);
        return;
      }
      await reloadLexicon();
      showNotice(`"${trimmed}" agregada al lexicón`, 'success');
    },
    [novelId, reloadLexicon, showNotice],
  );

  const onDeleteLexicon = useCallback(
    async (entryId: number) => {
      try {
        await deleteLexiconEntry(novelId, entryId);
      } catch (error) {
        logFailure('Error deleting lexicon word:', error);
        return;
      }
      await reloadLexicon();
    },
    [novelId, reloadLexicon],
  );

  return { onAddLexicon, onDeleteLexicon };
}
