// The forms of the quick notes. The new-note card and the edit form each keep
// their own draft: opening a note for editing never touches an unsaved new
// note, and an edit closed unsaved leaves nothing behind for the next new note.

import type { QuickNote } from '../../data/types';
import type { QuickNoteFields } from '../../data/tables/notes';

export const NOTE_COLORS = [
  { name: 'Amarillo', value: 'bg-yellow-500/10 border-yellow-500/20 text-yellow-500' },
  { name: 'Azul', value: 'bg-blue-500/10 border-blue-500/20 text-blue-500' },
  { name: 'Verde', value: 'bg-green-500/10 border-green-500/20 text-green-500' },
  { name: 'Morado', value: 'bg-purple-500/10 border-purple-500/20 text-purple-500' },
  { name: 'Rojo', value: 'bg-red-500/10 border-red-500/20 text-red-500' },
] as const;

export const DEFAULT_NOTE_COLOR = NOTE_COLORS[0].value;

export interface NoteDraft {
  title: string;
  content: string;
  color: string;
}

export const EMPTY_DRAFT: NoteDraft = { title: '', content: '', color: DEFAULT_NOTE_COLOR };

export interface NoteForms {
  newOpen: boolean;
  newDraft: NoteDraft;
  /** The note being edited and its form, or null. */
  editing: { id: number; draft: NoteDraft } | null;
}

export const INITIAL_FORMS: NoteForms = { newOpen: false, newDraft: EMPTY_DRAFT, editing: null };

export type NoteFormAction =
  | { type: 'openNew' }
  | { type: 'closeNew' }
  | { type: 'editNew'; draft: NoteDraft }
  | { type: 'savedNew' }
  | { type: 'startEdit'; note: QuickNote }
  | { type: 'editEdit'; draft: NoteDraft }
  | { type: 'closeEdit' };

export function noteForms(forms: NoteForms, action: NoteFormAction): NoteForms {
  switch (action.type) {
    case 'openNew':
      return { ...forms, newOpen: true };
    case 'closeNew':
      return { ...forms, newOpen: false };
    case 'editNew':
      return { ...forms, newDraft: action.draft };
    case 'savedNew':
      return { ...forms, newOpen: false, newDraft: EMPTY_DRAFT };
    case 'startEdit': {
      const { id, title, content, color } = action.note;
      return {
        ...forms,
        editing: { id, draft: { title: title ?? '', content: content ?? '', color: color || DEFAULT_NOTE_COLOR } },
      };
    }
    case 'editEdit':
      return forms.editing ? { ...forms, editing: { ...forms.editing, draft: action.draft } } : forms;
    case 'closeEdit':
      return { ...forms, editing: null };
  }
}

/** A draft with neither title nor content is not saved. */
export const isEmptyDraft = (draft: NoteDraft): boolean => draft.title === '' && draft.content === '';

/** What a new note stores: a missing title becomes "Sin título". */
export const newNoteFields = (draft: NoteDraft): QuickNoteFields => ({
  title: draft.title || 'Sin título',
  content: draft.content,
  color: draft.color,
});

/** What an edit stores: the draft as typed (an edited note may lose its title). */
export const editedNoteFields = (draft: NoteDraft): QuickNoteFields => ({ ...draft });

/** Newest updated_at first. */
export function byNewest(notes: readonly QuickNote[]): QuickNote[] {
  return [...notes].sort((a, b) => String(b.updated_at ?? '').localeCompare(String(a.updated_at ?? '')));
}
