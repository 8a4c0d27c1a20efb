// Novels, chapters and characters in the fallback store.

import { CHAPTERS, CHARACTERS } from '../tables/writingTables';
import type { Chapter, Character, Novel } from '../types';
import { keyedList } from './keyedList';
import { newId, nowIso, readList, removeEntry, updateEntry, writeValue } from './records';

export const NOVELS = 'novels';

export type WithNovelTitle<T> = T & { novel_title: string };

/** For every novel of the list, the records under prefix + its id, each with the novel's title. */
export function recordsOfAllNovels<T>(prefix: string): WithNovelTitle<T>[] {
  return readList<Novel>(NOVELS).flatMap((novel) =>
    readList<T>(`${prefix}${novel.id}`).map((record) => ({ ...record, novel_title: novel.title })),
  );
}

const chapters = keyedList<Chapter>(CHAPTERS.fallbackPrefix, {
  owner: 'novel_id',
  defaults: { status: 'draft', summary: '' },
  metadata: true,
});

const characters = keyedList<Character>(CHARACTERS.fallbackPrefix, {
  owner: 'novel_id',
  defaults: { status: 'active', biography: '' },
  metadata: true,
});

export const novelMethods = {
  getNovels: (): Novel[] => readList<Novel>(NOVELS),

  /** Always a new novel: a copy with a new id, status active and created_at now. */
  saveNovel(novel: Partial<Novel>): Novel {
    const record = {
      ...novel,
      categories: novel.categories ?? [],
      tags: novel.tags ?? [],
      language: novel.language ?? 'es-MX',
      id: newId(NOVELS),
      status: 'active',
      created_at: nowIso(),
    } as Novel;
    writeValue(NOVELS, [...readList<Novel>(NOVELS), record]);
    return record;
  },

  updateNovel: (id: number, patch: Partial<Novel>): Novel | null => updateEntry<Novel>(NOVELS, id, patch),

  /** Removes the novel from the list; its other keys stay in place. */
  deleteNovel: (id: number): void => removeEntry(NOVELS, id),

  getChapters: chapters.get,
  saveChapter: chapters.save,
  deleteChapter: chapters.remove,

  /** Characters whose home is the novel (no saga scope). */
  getCharacters: characters.get,
  saveCharacter: characters.save,
  updateCharacter: characters.update,
  deleteCharacter: characters.remove,
  getAllCharacters: (): WithNovelTitle<Character>[] => recordsOfAllNovels<Character>(CHARACTERS.fallbackPrefix),
};
