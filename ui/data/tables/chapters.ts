// The chapters table: every statement on it (its columns are in writingTables.ts).

import { mockStorage } from '../mockStorage';
import { withStore } from '../store';
import type { Chapter, ChapterMetadata, ChapterStatus } from '../types';
import { columnNames, deleteStatement, insertStatement, selectByIdStatement, updateStatement } from './columns';
import { CHAPTERS } from './writingTables';

// The chapters columns that a single-field write may set. The column name is
// put into the statement text, so it must come from this list and never from
// anything typed or read from outside.
export const CHAPTER_FIELDS = [
  'title',
  'summary',
  'objective',
  'location',
  'plotting_color',
  'arc_name',
  'tension_level',
  'characters',
  'status',
  'content',
] as const;

export type ChapterField = (typeof CHAPTER_FIELDS)[number];

export function isChapterField(name: unknown): name is ChapterField {
  return typeof name === 'string' && (CHAPTER_FIELDS as readonly string[]).includes(name);
}

/** The column name itself, after the run-time check; throws for any other name. */
export function checkedChapterField(name: unknown): ChapterField {
  if (!isChapterField(name)) throw new Error(`not a chapter field: ${String(name)}`);
  return name;
}

/** The value as the column stores it: the cast as JSON text of its id list, the tension as a number. */
export function storedFieldValue(field: ChapterField, value: unknown): unknown {
  if (field === 'characters') return JSON.stringify(Array.isArray(value) ? value : []);
  if (field === 'tension_level') return Number(value);
  return value;
}

/** A chapter of a list: every column but the text. */
export type ChapterListRow = Omit<Chapter, 'content'>;

/** Every column except content: listing chapters never pulls their text. */
const LIST_COLUMNS = columnNames(CHAPTERS)
  .filter((name) => name !== 'content')
  .join(', ');

const byOrder = (a: { order_index: number | null }, b: { order_index: number | null }) =>
  (a.order_index ?? 0) - (b.order_index ?? 0);

const storedChapter = (novelId: number, chapterId: number) =>
  mockStorage.getChapters(novelId).find((chapter) => chapter.id === chapterId);

/**
 * Fallback store: merges the patch into the chapter as stored now. The store
 * saves whole records, and the page's copy may hold an older text than the
 * one the writing session stored since.
 */
function patchStoredChapter(novelId: number, chapterId: number, patch: Partial<Chapter>): void {
  const stored = storedChapter(novelId, chapterId);
  if (stored) mockStorage.saveChapter(novelId, { ...stored, ...patch });
}

const NEW_CHAPTER = [
  'novel_id',
  'title',
  'content',
  'summary',
  'objective',
  'location',
  'characters',
  'order_index',
  'metadata',
];

/**
 * Adds an empty chapter at the given place and returns the stored row. The
 * row is read back by the id the insert reports, never as "the latest chapter".
 */
export function insertChapter(novelId: number, title: string, orderIndex: number): Promise<Chapter> {
  return withStore(
    async (db) => {
      const { lastInsertId } = await db.execute(insertStatement(CHAPTERS, NEW_CHAPTER), [
        novelId,
        title,
        '',
        '',
        '',
        '',
        '[]',
        orderIndex,
        '{}',
      ]);
      const [row] = await db.select<Chapter>(selectByIdStatement(CHAPTERS), [lastInsertId]);
      if (!row) throw `chapter ${lastInsertId} was not stored`;
      return row;
    },
    () =>
      mockStorage.saveChapter(novelId, {
        title,
        content: '',
        summary: '',
        objective: '',
        location: '',
        characters: [],
        order_index: orderIndex,
        word_count: 0,
      }),
  );
}

/** The novel's chapters in order_index order (chapters sharing an index in creation order). */
export function selectChapterList(novelId: number): Promise<ChapterListRow[]> {
  return withStore(
    (db) =>
      db.select<ChapterListRow>(
        `SELECT ${LIST_COLUMNS} FROM chapters WHERE novel_id = $1 ORDER BY order_index ASC, id ASC`,
        [novelId],
      ),
    () => [...mockStorage.getChapters(novelId)].sort(byOrder),
  );
}

/** A chapter's title and text, for the exports of a whole novel. */
export type ChapterTextRow = Pick<Chapter, 'id' | 'title' | 'content' | 'order_index'>;

/** A chapter of a novel as a long read plans its pages: its place and the length of its text. */
export interface ChapterSizeRow {
  id: number;
  order_index: number | null;
  /** Characters of the text. */
  length: number;
}

/** The novel's chapters without their text, in order_index order (chapters sharing an index in creation order). */
export function selectChapterSizes(novelId: number): Promise<ChapterSizeRow[]> {
  return withStore(
    (db) =>
      db.select<ChapterSizeRow>(
        'SELECT id, order_index, length(content) AS length FROM chapters WHERE novel_id = $1 ORDER BY order_index ASC, id ASC',
        [novelId],
      ),
    () =>
      [...mockStorage.getChapters(novelId)]
        .sort(byOrder)
        .map(({ id, order_index, content }) => ({ id, order_index, length: content?.length ?? 0 })),
  );
}

/** The title and text of the novel's chapters of the given ids (a chapter gone since is left out), in no given order. */
export function selectChapterTexts(novelId: number, ids: readonly number[]): Promise<ChapterTextRow[]> {
  if (ids.length === 0) return Promise.resolve([]);
  return withStore(
    (db) =>
      db.select<ChapterTextRow>(
        `SELECT id, title, content, order_index FROM chapters WHERE novel_id = $1 AND id IN (${ids.map((_, i) => `$${i + 2}`).join(', ')})`,
        [novelId, ...ids],
      ),
    () => {
      const wanted = new Set(ids);
      return mockStorage.getChapters(novelId).filter((chapter) => wanted.has(chapter.id));
    },
  );
}

/** One chapter of the novel with its text, or null when the novel has no such chapter. */
export function selectChapter(novelId: number, chapterId: number): Promise<Chapter | null> {
  return withStore(
    async (db) =>
      (await db.select<Chapter>('SELECT * FROM chapters WHERE id = $1 AND novel_id = $2', [chapterId, novelId]))[0] ??
      null,
    () => storedChapter(novelId, chapterId) ?? null,
  );
}

export function deleteChapter(novelId: number, chapterId: number): Promise<void> {
  return withStore(
    async (db) => {
      await db.execute(deleteStatement(CHAPTERS), [chapterId]);
    },
    () => mockStorage.deleteChapter(novelId, chapterId),
  );
}

/** An archived chapter comes back as a draft; any other becomes archived. */
export const toggledChapterStatus = (status: ChapterStatus): ChapterStatus =>
  status === 'archived' ? 'draft' : 'archived';

/** Sets the status only (updated_at is left as it was). */
export function setChapterStatus(novelId: number, chapterId: number, status: ChapterStatus): Promise<void> {
  return withStore(
    async (db) => {
      await db.execute(updateStatement(CHAPTERS, ['status']), [status, chapterId]);
    },
    () => patchStoredChapter(novelId, chapterId, { status }),
  );
}

/** How a field write treats the chapter's updated_at. */
export interface FieldWriteOptions {
  /** False for the notebook's outline: writing it does not count as a change of the chapter. */
  touch?: boolean;
}

/**
 * Writes one field of a chapter (and updated_at, unless told not to). The
 * column is checked against the allowed list before it goes into the
 * statement. Writes are not awaited one by one: the connection sends them in
 * the order they were issued, so the last value typed is the one that stays.
 */
export function writeChapterField(
  novelId: number,
  chapterId: number,
  field: string,
  value: unknown,
  { touch = true }: FieldWriteOptions = {},
): Promise<void> {
  const column = checkedChapterField(field);
  return withStore(
    async (db) => {
      await db.execute(updateStatement(CHAPTERS, [column], { touch }), [storedFieldValue(column, value), chapterId]);
    },
    () => patchStoredChapter(novelId, chapterId, { [column]: value }),
  );
}

/**
 * The autosave's one write: a chapter's content and word count. Only these two
 * columns (and updated_at) are written, never a copy of the chapter's other
 * fields, which the sidebar may have changed since the chapter was opened.
 */
export async function storeChapterText(novelId: number, chapterId: number, html: string, words: number): Promise<void> {
  await withStore<unknown>(
    (db) => db.execute(updateStatement(CHAPTERS, ['content', 'word_count'], { touch: true }), [html, words, chapterId]),
    () => patchStoredChapter(novelId, chapterId, { content: html, word_count: words }),
  );
}

/** What the chapter notebook reads: the outline (summary), the objective and the metadata. */
export type NotebookRow = { summary: string | null; objective: string | null; metadata: unknown };

/** The chapter's notebook columns; null when the chapter is gone. The notebook lives in the database only. */
export function selectNotebook(chapterId: number): Promise<NotebookRow | null> {
  return withStore(
    async (db) =>
      (
        await db.select<NotebookRow>('SELECT summary, objective, metadata FROM chapters WHERE id = $1', [chapterId])
      )[0] ?? null,
    () => null,
  );
}

/** Writes the metadata object as JSON text; database only. */
export function writeChapterMetadata(chapterId: number, metadata: ChapterMetadata): Promise<void> {
  return withStore(
    async (db) => {
      await db.execute(updateStatement(CHAPTERS, ['metadata']), [JSON.stringify(metadata), chapterId]);
    },
    () => undefined,
  );
}

/** Writes a chapter's whole metadata object as JSON text and sets updated_at. */
export function setChapterMetadata(novelId: number, chapterId: number, metadata: ChapterMetadata): Promise<void> {
  return withStore(
    async (db) => {
      await db.execute(updateStatement(CHAPTERS, ['metadata'], { touch: true }), [JSON.stringify(metadata), chapterId]);
    },
    () => patchStoredChapter(novelId, chapterId, { metadata: JSON.stringify(metadata) }),
  );
}

/** Writes the metadata of several chapters as one unit (all are stored, or none). */
export async function setChaptersMetadata(
  novelId: number,
  entries: ReadonlyArray<readonly [number, ChapterMetadata]>,
): Promise<void> {
  const query = updateStatement(CHAPTERS, ['metadata'], { touch: true });
  await withStore<unknown>(
    (db) => db.executeBatch(entries.map(([id, metadata]) => ({ query, values: [JSON.stringify(metadata), id] }))),
    () => {
      for (const [id, metadata] of entries) patchStoredChapter(novelId, id, { metadata: JSON.stringify(metadata) });
    },
  );
}

/** Words (null without chapters) and chapter count of some chapters. */
export interface ChapterTotals {
  words: number | null;
  count: number;
}

/** A chapter's stored word count; a missing or unreadable one counts as 0. */
export const chapterWords = (chapter: Chapter): number =>
  typeof chapter.word_count === 'number' && Number.isFinite(chapter.word_count) ? chapter.word_count : 0;

const totalsOf = (chapters: Chapter[]): ChapterTotals => ({
  words: chapters.length === 0 ? null : chapters.reduce((sum, chapter) => sum + chapterWords(chapter), 0),
  count: chapters.length,
});

/** The whole library's chapters: their number and the sum of their word counts. */
export function selectChapterTotals(): Promise<ChapterTotals> {
  return withStore(
    async (db) =>
      (await db.select<ChapterTotals>('SELECT SUM(word_count) as words, COUNT(*) as count FROM chapters'))[0] ?? {
        words: null,
        count: 0,
      },
    () => totalsOf(mockStorage.getNovels().flatMap((novel) => mockStorage.getChapters(novel.id))),
  );
}

/** One novel's chapters: their number and the sum of their word counts. */
export function selectNovelChapterTotals(novelId: number): Promise<ChapterTotals> {
  return withStore(
    async (db) =>
      (
        await db.select<ChapterTotals>(
          'SELECT COUNT(*) as count, SUM(word_count) as words FROM chapters WHERE novel_id = $1',
          [novelId],
        )
      )[0] ?? { words: null, count: 0 },
    () => totalsOf(mockStorage.getChapters(novelId)),
  );
}
