// The novels table: every statement on it (its columns are in writingTables.ts).

import { mockStorage } from '../mockStorage';
import { withStore } from '../store';
import { chapterWords } from './chapters';
import type { Novel, NovelMetadata, NovelStatus, PlottingData } from '../types';
import { deleteStatement, insertStatement, selectByIdStatement, updateStatement } from './columns';
import { NOVELS } from './writingTables';

/** The fields the create and details dialogs write; lists go to the database as JSON text. */
export interface NovelFields {
  title: string;
  description: string;
  image: string;
  categories: string[];
  tags: string[];
  saga: string | null;
}

const DETAILS = ['title', 'description', 'image', 'categories', 'tags', 'saga'] as const;
const detailValues = (novel: NovelFields) => [
  novel.title,
  novel.description,
  novel.image,
  JSON.stringify(novel.categories),
  JSON.stringify(novel.tags),
  novel.saga,
];

/** Stores a new novel (status active) and returns its id. The fallback store keeps the object as given. */
export function insertNovel(novel: NovelFields): Promise<number> {
  return withStore(
    async (db) => (await db.execute(insertStatement(NOVELS, DETAILS), detailValues(novel))).lastInsertId,
    () => mockStorage.saveNovel(novel as unknown as Partial<Novel>).id,
  );
}

/** Writes the edited details and sets updated_at. */
export function updateNovelDetails(id: number, novel: NovelFields): Promise<void> {
  return withStore(
    async (db) => {
      await db.execute(updateStatement(NOVELS, DETAILS, { touch: true }), [...detailValues(novel), id]);
    },
    () => {
      const { title, description, image, categories, tags, saga } = novel;
      mockStorage.updateNovel(id, { title, description, image, categories, tags, saga });
    },
  );
}

export function setNovelImage(id: number, image: string): Promise<void> {
  return withStore(
    async (db) => {
      await db.execute(updateStatement(NOVELS, ['image']), [image, id]);
    },
    () => {
      mockStorage.updateNovel(id, { image });
    },
  );
}

/** An archived novel comes back as active; any other status (none included) becomes archived. */
export function toggledNovelStatus(status: string | null | undefined): NovelStatus {
  return status === 'archived' ? 'active' : 'archived';
}

export function setNovelStatus(id: number, status: NovelStatus): Promise<void> {
  return withStore(
    async (db) => {
      await db.execute(updateStatement(NOVELS, ['status']), [status, id]);
    },
    () => {
      mockStorage.updateNovel(id, { status });
    },
  );
}

/** Writes the plot board's notes and tokens (updated_at is left as it was). */
export function setPlottingData(id: number, plottingData: PlottingData): Promise<void> {
  return withStore(
    async (db) => {
      await db.executeLatest(`plotting_data ${id}`, updateStatement(NOVELS, ['plotting_data']), [
        JSON.stringify(plottingData),
        id,
      ]);
    },
    () => {
      mockStorage.updateNovel(id, { plotting_data: plottingData });
    },
  );
}

/** Writes a novel's whole metadata object (updated_at is left as it was); a novel no longer stored fails. */
export function setNovelMetadata(id: number, metadata: NovelMetadata): Promise<void> {
  const text = JSON.stringify(metadata);
  return withStore(
    async (db) => {
      const { rowsAffected } = await db.execute(updateStatement(NOVELS, ['metadata']), [text, id]);
      if (rowsAffected === 0) throw new Error(`novel ${id} is not stored`);
    },
    () => {
      if (!mockStorage.updateNovel(id, { metadata: text })) throw new Error(`novel ${id} is not stored`);
    },
  );
}

/** Deletes the novel; in the database its chapters and every other row of it go with it. */
export function deleteNovel(id: number): Promise<void> {
  return withStore(
    async (db) => {
      await db.execute(deleteStatement(NOVELS), [id]);
    },
    () => mockStorage.deleteNovel(id),
  );
}

export function selectNovel(id: number): Promise<Novel | null> {
  return withStore(
    async (db) => (await db.select<Novel>(selectByIdStatement(NOVELS), [id]))[0] ?? null,
    () => mockStorage.getNovels().find((novel) => novel.id === id) ?? null,
  );
}

export function selectAllNovels(): Promise<Novel[]> {
  return withStore(
    (db) => db.select<Novel>('SELECT * FROM novels'),
    () => mockStorage.getNovels(),
  );
}

export type NovelTitle = Pick<Novel, 'id' | 'title'>;

/** Every novel's id and title, by title. */
export function selectNovelTitles(): Promise<NovelTitle[]> {
  return withStore(
    (db) => db.select<NovelTitle>('SELECT id, title FROM novels ORDER BY title ASC'),
    () =>
      mockStorage
        .getNovels()
        .map(({ id, title }) => ({ id, title }))
        .sort((a, b) => a.title.localeCompare(b.title)),
  );
}

/** Every novel, most recently updated first in the database; in stored order in the fallback store. */
export function selectNovelsByLastUpdate(): Promise<Novel[]> {
  return withStore(
    (db) => db.select<Novel>('SELECT * FROM novels ORDER BY updated_at DESC'),
    () => mockStorage.getNovels(),
  );
}

/** Saga names of the library; the empty saga is never given. */
export function selectSagaNames(): Promise<string[]> {
  const named = (saga: unknown): saga is string => typeof saga === 'string' && saga.trim() !== '';
  return withStore(
    async (db) => {
      const rows = await db.select<{ saga: unknown }>('SELECT DISTINCT saga FROM novels WHERE saga IS NOT NULL');
      return rows.map((row) => row.saga).filter(named);
    },
    () => [
      ...new Set(
        mockStorage
          .getNovels()
          .map((novel) => novel.saga)
          .filter(named),
      ),
    ],
  );
}

/** A novel row with its chapter count and word total (null or absent without chapters). */
export type NovelWithTotals = Novel & { chapter_count: unknown; total_word_count: unknown };

const WITH_TOTALS =
  'SELECT n.*, ' +
  '(SELECT COUNT(*) FROM chapters WHERE novel_id = n.id) as chapter_count, ' +
  '(SELECT SUM(word_count) FROM chapters WHERE novel_id = n.id) as total_word_count ' +
  'FROM novels n ORDER BY n.id DESC';

/** Every novel with its totals: newest id first in the database, in stored order in the fallback store. */
export function selectNovelsWithTotals(): Promise<NovelWithTotals[]> {
  return withStore(
    (db) => db.select<NovelWithTotals>(WITH_TOTALS),
    () =>
      mockStorage.getNovels().map((novel) => {
        const chapters = mockStorage.getChapters(novel.id);
        return {
          ...novel,
          chapter_count: chapters.length,
          total_word_count: chapters.reduce((sum, chapter) => sum + chapterWords(chapter), 0),
        };
      }),
  );
}

/** Fallback store: the most recently updated first (created_at where updated_at is missing). */
const lastChange = (novel: Novel): string => novel.updated_at || novel.created_at || '';

/** The most recently updated novels, newest first. */
export function selectLatestNovels(limit: number): Promise<Novel[]> {
  return withStore(
    (db) => db.select<Novel>('SELECT * FROM novels ORDER BY updated_at DESC LIMIT $1', [limit]),
    () =>
      [...mockStorage.getNovels()]
        .sort((a, b) => (lastChange(a) < lastChange(b) ? 1 : lastChange(a) > lastChange(b) ? -1 : 0))
        .slice(0, limit),
  );
}
