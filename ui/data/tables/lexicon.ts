// The lexicon table: the words of a novel's own vocabulary.

import { mockStorage } from '../mockStorage';
import { withStore } from '../store';
import type { LexiconEntry } from '../types';
import { CREATED_AT, ID, NOVEL_ID, NOVEL_PARENT, text, type TableSpec } from './columns';

export const LEXICON: TableSpec<'lexicon'> = {
  name: 'lexicon',
  columns: [ID, NOVEL_ID, text('word', { notNull: true }), text('type', { default: "'fantasy'" }), CREATED_AT],
  // The unique (novel_id, word) pair already indexes the novel's words.
  parent: { ...NOVEL_PARENT, index: false },
  uniqueTogether: ['novel_id', 'word'],
};

export function selectLexicon(novelId: number): Promise<LexiconEntry[]> {
  return withStore(
    (db) => db.select<LexiconEntry>('SELECT * FROM lexicon WHERE novel_id = $1', [novelId]),
    () => mockStorage.getLexicon(novelId),
  );
}
