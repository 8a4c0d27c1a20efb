// What every page that opens the character sheet does around it: which record
// the sheet shows, storing what it hands back, and the list reload after it.

import { useCallback, useState } from 'react';
import { saveCharacter } from '../../data/tables/characters';
import { useModals } from '../../frame';
import { logFailure } from '../../shared/failure';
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
 * character gets its id there, so saving again updates the same row.
 */
export function useSheetSession({ defaultNovelId, reload, successToast, accept }: SheetSessionOptions) {
  const { showToast } = useModals();
  const [record, setRecord] = useState<CharacterRecord | null>(null);
  const [isOpen, setOpen] = useState(false);

  const open = useCallback((next: CharacterRecord) => {
    setRecord(next);
    setOpen(true);
  }, []);

  const save = async (edited: CharacterToSave) => {
    if (accept && !accept(edited)) return;
    const home = edited.novel_id ?? defaultNovelId();
    let stored: CharacterRecord;
    try {
      if (home == null) throw new Error('the character has no novel');
      stored = await saveCharacter(home, edited);
    } catch (error) {
      logFailure('Error saving character', error);
      showToast(SAVE_FAILED, 'error');
      return;
    }
    setRecord(stored);
    await reload();
    showToast(successToast, 'success');
  };

  return {
    open,
    /** The sheet's own props; an opener adds its lists. */
    sheetProps: {
      isOpen,
      character: record,
      onClose: () => setOpen(false),
      onSave: (edited: CharacterToSave) => void save(edited),
      // Another row changed at once: the list is read again before another sheet opens from it.
      onRowsWritten: () => void reload(),
    },
  };
}
