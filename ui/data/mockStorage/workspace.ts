// Quick notes, chapter snapshots, plot-board relations and the lexicon in the
// fallback store.

import type { ChapterSnapshot, LexiconEntry, QuickNote } from '../types';
import { keyedList } from './keyedList';
import { newId, nowIso, readList, removeEntry, writeValue } from './records';

const notes = keyedList<QuickNote>('notes_', { owner: 'novel_id' });

const snapshotsKey = (chapterId: number) => `snapshots_${chapterId}`;
const edgesKey = (novelId: number) => `edges_${novelId}`;
const lexiconKey = (novelId: number) => `lexicon_${novelId}`;

const sameWord = (a: unknown, b: unknown) => String(a).toLowerCase() === String(b).toLowerCase();

export const workspaceMethods = {
  getNotes: notes.get,
  saveNote: notes.save,
  updateNote: notes.update,
  deleteNote: notes.remove,

  /** Snapshots of a chapter, oldest first. */
  getSnapshots: (chapterId: number): ChapterSnapshot[] => readList<ChapterSnapshot>(snapshotsKey(chapterId)),

  saveSnapshot(chapterId: number, content: string | null, note: string | null): ChapterSnapshot {
    const snapshot = { id: newId('snapshots_'), chapter_id: chapterId, content, note, created_at: nowIso() };
    writeValue(snapshotsKey(chapterId), [...readList<ChapterSnapshot>(snapshotsKey(chapterId)), snapshot]);
    return snapshot;
  },

  deleteSnapshot: (chapterId: number, id: number): void => removeEntry(snapshotsKey(chapterId), id),

  /** The plot board's relation list of a novel, stored whole. */
  getEdges: <T = unknown>(novelId: number): T[] => readList<T>(edgesKey(novelId)),
  saveEdges: (novelId: number, edges: readonly unknown[]): void => writeValue(edgesKey(novelId), edges),

  getLexicon: (novelId: number): LexiconEntry[] => readList<LexiconEntry>(lexiconKey(novelId)),

  /** Stores the entry unless the novel has the word already (ignoring letter case); returns it either way. */
  saveLexicon(novelId: number, entry: Partial<LexiconEntry>): LexiconEntry {
    const list = readList<LexiconEntry>(lexiconKey(novelId));
    const built = {
      ...entry,
      id: entry.id ?? newId('lexicon_'),
      novel_id: novelId,
      created_at: entry.created_at ?? nowIso(),
    } as LexiconEntry;
    if (!list.some((stored) => sameWord(stored.word, entry.word))) writeValue(lexiconKey(novelId), [...list, built]);
    return built;
  },

  deleteLexicon: (novelId: number, id: number): void => removeEntry(lexiconKey(novelId), id),
};
