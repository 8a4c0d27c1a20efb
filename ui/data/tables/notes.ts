// The notes table, and the workspace's quick notes. The quick notes live in
// the web view's local storage (notes_ + the novel id) also inside the host;
// the table is laid out so that older databases keep their rows.
import { mockStorage } from '../mockStorage';
import type { QuickNote } from '../types';

/** What a quick note's form edits. */
export type QuickNoteFields = Pick<QuickNote, 'title' | 'content' | 'color'>;

/** The novel's quick notes as stored (a list that cannot be read is empty). */
export const readQuickNotes = (novelId: number): QuickNote[] => mockStorage.getNotes(novelId);

/** Stores a new note: id and times are set by the store. */
export const addQuickNote = (novelId: number, fields: QuickNoteFields): QuickNote =>
  mockStorage.saveNote(novelId, fields);

/** Merges the fields into the note and sets its updated_at. */
export const changeQuickNote = (novelId: number, id: number, fields: QuickNoteFields): QuickNote | null =>
  mockStorage.updateNote(novelId, id, fields);

export const removeQuickNote = (novelId: number, id: number): void => mockStorage.deleteNote(novelId, id);
