import { useState } from 'react';
import { useNavigate } from 'react-router';
import { useModals, type NovelDraft } from '../../frame';
import { LIBRARY_ADDRESS } from '../../shared/addresses';
import { attempt, logFailure } from '../../data/failure';
import { deleteNovel, setNovelStatus, toggledNovelStatus } from '../../data/tables/novels';
import { saveNovelDetails } from './novelDetails';
import type { WorkspaceLists } from './useWorkspaceLists';

/** The novel menu (archive, delete) and the details dialog. */
export function useNovelActions(novelId: number, lists: WorkspaceLists) {
  const navigate = useNavigate();
  const { openConfirmation } = useModals();
  const { novel, reloadNovel, reloadAllNovels } = lists;
  const [detailsOpen, setDetailsOpen] = useState(false);

  /** Saves the edited details; a failure rejects, so the dialog stays open with what was typed. */
  const saveDetails = async (draft: NovelDraft) => {
    try {
      await saveNovelDetails(novelId, draft);
    } catch (error) {
      logFailure('Error saving novel details:', error);
      throw error;
    }
    await Promise.all([reloadNovel(), reloadAllNovels()]);
  };

  const toggleArchive = async () => {
    if (!novel) return false;
    const status = toggledNovelStatus(novel.status);
    if (!(await attempt(() => setNovelStatus(novelId, status), 'Error changing novel status:'))) return false;
    await reloadNovel();
    return true;
  };

  const removeNovel = () =>
    openConfirmation({
      title: 'Eliminar Toda la Novela',
      message:
        '¿Estás SEGURO de que quieres eliminar TODA la novela? Esta acción borrará todos los capítulos y no se puede deshacer.',
      type: 'danger',
      confirmText: 'ELIMINAR TODO',
      onConfirm: async () => {
        if (await attempt(() => deleteNovel(novelId), 'Error deleting novel:')) void navigate(LIBRARY_ADDRESS);
      },
    });

  return { detailsOpen, setDetailsOpen, saveDetails, toggleArchive, removeNovel };
}

export type NovelActions = ReturnType<typeof useNovelActions>;
