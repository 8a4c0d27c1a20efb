// The lexicon table: the words of a novel's own vocabulary.

import { mockStorage } from '../mockStorage';
import { withStore } from '../store';
import type { LexiconEntry } from '../types';

/** The type of every word the workspace adds. */
export const LEXICON_WORD_TYPE = 'fantasy';

export function selectLexicon(novelId: number): Promise<LexiconEntry[]> {
  return withStore(
    (db) => db.select<LexiconEntry>('SELECT * FROM lexicon WHERE novel_id = $1', [novelId]),
    () => mockStorage.getLexicon(novelId),
  );
}

/**
 * Adds a word to the novel's lexicon; a word the novel has already is left as
 * it is (the database compares it exactly, the fallback store without regard
 * to letter case).
 */
export function insertLexiconWord(novelId: number, word: string): Promise<void> {
  return withStore(
    async (db) => {
      await db.execute('INSERT OR IGNORE INTO lexicon (novel_id, word, type) VALUES ($1, $2, $3)', [
        novelId,
        word,
        LEXICON_WORD_TYPE,
      ]);
    },
    () => {
      mockStorage.saveLexicon(novelId, { novel_id: novelId, word, type: LEXICON_WORD_TYPE });
    },
  );
}

export function deleteLexiconEntry(novelId: number, entryId: number): Promise<void> {
  return withStore(
    async (db) => {
      await db.execute('DELETE FROM lexicon WHERE id = $1', [entryId]);
    },
    () => mockStorage.deleteLexicon(novelId, entryId),
  );
}
