import { useState } from 'react';
import type { Character } from '../../data/types';
import { saveCharacter, type CharacterSave } from '../../data/tables/characters';
import { useModals } from '../../frame';
import { attempt, logFailure } from '../../data/failure';
import { answering } from '../../shared/keepEdits';
import {
  deleteCharacter,
  storeNewCharacter,
  EMPTY_CHARACTER_DRAFT,
  linkCharacter,
  type CharacterDraft,
} from './castWrites';
import type { WorkspaceLists } from '../page/useWorkspaceLists';

/** The cast tab's dialogs and writes: new character, deletion, and linking from the saga library. */
export function useCastActions(novelId: number, lists: WorkspaceLists) {
  const { openConfirmation, showToast } = useModals();
  const { reloadCast, reloadCandidates } = lists;
  const [newCharacterOpen, setNewCharacterOpen] = useState(false);
  const [draft, setDraft] = useState<CharacterDraft>(EMPTY_CHARACTER_DRAFT);
  const [sagaLibraryOpen, setSagaLibraryOpen] = useState(false);
  const [busy, setBusy] = useState(false);
  const [sheetCharacter, setSheetCharacter] = useState<Character | null>(null);

  const createCharacter = async () => {
    if (busy || draft.name === '') return;
    setBusy(true);
    const stored = await attempt(() => storeNewCharacter(novelId, draft), 'Error creating character:');
    setBusy(false);
    if (!stored) return;
    setNewCharacterOpen(false);
    setDraft(EMPTY_CHARACTER_DRAFT);
    await reloadCast();
  };

  const removeCharacter = (character: Character) =>
    openConfirmation({
      title: 'Eliminar Personaje',
      message: '¿Estás seguro de que quieres eliminar este personaje? Perderás su biografía y detalles.',
      type: 'danger',
      confirmText: 'Eliminar Personaje',
      onConfirm: async () => {
        if (await attempt(() => deleteCharacter(character), 'Error deleting character:')) {
          await Promise.all([reloadCast(), reloadCandidates()]);
        }
      },
    });

  const link = async (character: Character) => {
    if (!(await attempt(() => linkCharacter(character, novelId), 'Error linking character:'))) return;
    await Promise.all([reloadCast(), reloadCandidates()]);
    setSagaLibraryOpen(false);
  };

  /**
   * The sheet's save: the row is stored, the sheet closes and the lists
   * reload; a failure keeps the sheet open with its edits. When the author
   * went on editing while the save ran, the sheet stays open on the stored
   * row with those edits kept, for another save.
   */
  const saveSheet = async (character: CharacterSave, editedSince: () => boolean = () => false) => {
    let stored: Awaited<ReturnType<typeof saveCharacter>>;
    try {
      stored = await saveCharacter(novelId, character);
    } catch (error) {
      logFailure('Error saving character:', error);
      showToast('Error al guardar el personaje', 'error');
      return;
    }
    setSheetCharacter((open) => (open && editedSince() ? answering({ ...open, ...stored }, character) : null));
    await Promise.all([reloadCast(), reloadCandidates()]);
  };

  return {
    sheetCharacter,
    openSheet: setSheetCharacter,
    closeSheet: () => setSheetCharacter(null),
    saveSheet,
    newCharacterOpen,
    setNewCharacterOpen,
    draft,
    setDraft,
    busy,
    createCharacter,
    removeCharacter,
    sagaLibraryOpen,
    setSagaLibraryOpen,
    link,
  };
}

export type CastActions = ReturnType<typeof useCastActions>;
