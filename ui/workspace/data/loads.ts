// The workspace's reads, each with its fallback-store branch.

import { mockStorage } from '../../data/mockStorage';
import { inSagaScope, selectInSagaScope, selectOutsideSagaScope } from '../../data/sagaScope';
import { withStore } from '../../data/store';
import type { Chapter, Character, LexiconEntry, Novel } from '../../data/types';
import { parseChapter, parseNovel } from './parse';
import type { ChapterEntry, OpenChapter, WorkspaceNovel } from './types';

/** Every chapters column except content: listing chapters never pulls their text. */
const LIST_COLUMNS = [
  'id',
  'novel_id',
  'title',
  'summary',
  'objective',
  'location',
  'characters',
  'order_index',
  'word_count',
  'status',
  'metadata',
  'created_at',
  'updated_at',
  'plotting_color',
  'arc_name',
  'tension_level',
].join(', ');

const byOrder = (a: { order_index: number | null }, b: { order_index: number | null }) =>
  (a.order_index ?? 0) - (b.order_index ?? 0);

export function loadNovel(novelId: number): Promise<WorkspaceNovel | null> {
  return withStore(
    async (db) => {
      const [row] = await db.select<Novel>('SELECT * FROM novels WHERE id = $1', [novelId]);
      return row ? parseNovel(row) : null;
    },
    () => {
      const row = mockStorage.getNovels().find((novel) => novel.id === novelId);
      return row ? parseNovel(row) : null;
    },
  );
}

/** The novel's chapters in order_index order (chapters sharing an index in creation order). */
export function loadChapterList(novelId: number): Promise<ChapterEntry[]> {
  return withStore(
    async (db) =>
      (
        await db.select<Omit<Chapter, 'content'>>(
          `SELECT ${LIST_COLUMNS} FROM chapters WHERE novel_id = $1 ORDER BY order_index ASC, id ASC`,
          [novelId],
        )
      ).map((row) => parseChapter(row)),
    () => mockStorage.getChapters(novelId).map((row) => parseChapter(row)).sort(byOrder),
  );
}

/** One chapter of the novel with its text, or null when the novel has no such chapter. */
export function loadChapter(novelId: number, chapterId: number): Promise<OpenChapter | null> {
  return withStore(
    async (db) => {
      const [row] = await db.select<Chapter>('SELECT * FROM chapters WHERE id = $1 AND novel_id = $2', [chapterId, novelId]);
      return row ? parseChapter(row) : null;
    },
    () => {
      const row = mockStorage.getChapters(novelId).find((chapter) => chapter.id === chapterId);
      return row ? parseChapter(row) : null;
    },
  );
}

const allStoredCharacters = (): Character[] =>
  mockStorage.getAllCharacters().map(({ novel_title: _title, ...character }) => character);

/** The novel's cast: characters whose home is the novel or that are linked to it. */
export function loadCast(novelId: number): Promise<Character[]> {
  return withStore(
    (db) => selectInSagaScope<Character>(db, 'characters', [novelId]),
    () => allStoredCharacters().filter((character) => inSagaScope(character, novelId)),
  );
}

/** Characters of other novels that are not linked to this one (the saga library). */
export function loadLinkCandidates(novelId: number): Promise<Character[]> {
  return withStore(
    (db) => selectOutsideSagaScope<Character>(db, 'characters', novelId),
    () => allStoredCharacters().filter((character) => !inSagaScope(character, novelId)),
  );
}

export function loadAllNovels(): Promise<Novel[]> {
  return withStore(
    (db) => db.select<Novel>('SELECT * FROM novels'),
    () => mockStorage.getNovels(),
  );
}

export function loadLexicon(novelId: number): Promise<LexiconEntry[]> {
  return withStore(
    (db) => db.select<LexiconEntry>('SELECT * FROM lexicon WHERE novel_id = $1', [novelId]),
    () => mockStorage.getLexicon(novelId),
  );
}
