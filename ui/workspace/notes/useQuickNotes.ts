import { useCallback, useEffect, useReducer, useState } from 'react';
import { addQuickNote, changeQuickNote, readQuickNotes, removeQuickNote } from '../../data/tables/notes';
import type { QuickNote } from '../../data/types';
import { logProgress } from '../../data/failure';
import { byNewest, editedNoteFields, INITIAL_FORMS, isEmptyDraft, newNoteFields, noteForms } from './drafts';

const DELETE_QUESTION = '¿Estás seguro de eliminar esta nota?';

/** The quick notes of a novel, newest first, and their forms. */
export function useQuickNotes(novelId: number) {
  const [notes, setNotes] = useState<QuickNote[]>([]);
  const [forms, dispatch] = useReducer(noteForms, INITIAL_FORMS);

  const reload = useCallback(() => setNotes(byNewest(readQuickNotes(novelId))), [novelId]);
  useEffect(reload, [reload]);

  const saveNew = () => {
    if (isEmptyDraft(forms.newDraft)) return;
    const note = addQuickNote(novelId, newNoteFields(forms.newDraft));
    setNotes((list) => [note, ...list]);
    dispatch({ type: 'savedNew' });
    logProgress('Nota creada correctamente');
  };

  const saveEdit = () => {
    const editing = forms.editing;
    if (!editing || isEmptyDraft(editing.draft)) return;
    changeQuickNote(novelId, editing.id, editedNoteFields(editing.draft));
    reload();
    dispatch({ type: 'closeEdit' });
    logProgress('Nota actualizada');
  };

  const remove = (id: number) => {
    if (!window.confirm(DELETE_QUESTION)) return;
    removeQuickNote(novelId, id);
    setNotes((list) => list.filter((note) => note.id !== id));
    logProgress('Nota eliminada');
  };

  return { notes, forms, dispatch, saveNew, saveEdit, remove };
}
