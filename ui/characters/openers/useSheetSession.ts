// What every page that opens the character sheet does around it: which record
// the sheet shows, storing what it hands back, and the list reload after it.

import { useCallback, useRef, useState } from 'react';
import { saveCharacter } from '../../data/tables/characters';
import { useModals } from '../../frame';
import { logFailure } from '../../data/failure';
import { answering } from '../../shared/keepEdits';
import type { CharacterRecord } from '../record/metadata';
import type { CharacterToSave } from '../record/save';

export const SAVE_FAILED = 'Error al guardar el personaje';

interface SheetSessionOptions {
  /** Home novel of a record that names none. */
  defaultNovelId: () => number | null;
  /** Reloads the opener's list; also run when the sheet wrote another row at once. */
  reload: () => Promise<void>;
  successToast: string;
  /** Whether the record may be stored (the check reports to the user itself). */
  accept?: (record: CharacterToSave) => boolean;
}

/**
 * The sheet stays open after a save and goes on with the stored record: a new
 * character gets its id there, so saving again updates the same row. Saves
 * run one after another; a second save of a new character sent before the
 * first one answered updates the row the first one created.
 */
export function useSheetSession({ defaultNovelId, reload, successToast, accept }: SheetSessionOptions) {
  const { showToast } = useModals();
  const [record, setRecord] = useState<CharacterRecord | null>(null);
  const [isOpen, setOpen] = useState(false);
  // Each opening is a session of its own: a save that answers after another
  // record was opened hands nothing to the sheet.
  const session = useRef({ opening: 0, storedId: null as number | null });
  const saving = useRef<Promise<void>>(Promise.resolve());

  const open = useCallback((next: CharacterRecord) => {
    session.current = { opening: session.current.opening + 1, storedId: null };
    setRecord(next);
    setOpen(true);
  }, []);

  const store = async (edited: CharacterToSave, opening: number) => {
    const current = () => session.current.opening === opening;
    const { storedId } = session.current;
    const row = edited.id == null && current() && storedId != null ? { ...edited, id: storedId } : edited;
    const home = row.novel_id ?? defaultNovelId();
    let stored: CharacterRecord & { id: number };
    try {
      if (home == null) throw new Error('the character has no novel');
      stored = await saveCharacter(home, row);
    } catch (error) {
      logFailure('Error saving character', error);
      showToast(SAVE_FAILED, 'error');
      return;
    }
    if (current()) {
      session.current.storedId = stored.id;
      setRecord(answering(stored, row));
    }
    await reload();
    showToast(successToast, 'success');
  };

  const save = (edited: CharacterToSave) => {
    if (accept && !accept(edited)) return;
    const opening = session.current.opening;
    saving.current = saving.current
      .then(() => store(edited, opening))
      .catch((error: unknown) => logFailure('Error saving character', error));
  };

  return {
    open,
    /** The sheet's own props; an opener adds its lists. */
    sheetProps: {
      isOpen,
      character: record,
      onClose: () => setOpen(false),
      onSave: save,
      // Another row changed at once: the list is read again before another sheet opens from it.
      onRowsWritten: () => void reload(),
    },
  };
}
