// Archive, unarchive and delete of a novel, each behind its confirmation,
// followed by the page's reload; a failing change skips the reload.

import { useModals } from '../frame';
import { deleteNovel, setNovelStatus, toggledNovelStatus } from '../data/tables/novels';
import { attempt } from '../data/failure';

interface ChangedNovel {
  id: number;
  title: string;
  status: string | null;
}

/** What the delete confirmation says goes with the novel. */
export type DeletedWithNovel = 'todos los capítulos asociados' | 'todos los capítulos y personajes asociados';

export function useNovelChanges(reload: () => Promise<void>, deletedWithNovel: DeletedWithNovel) {
  const { openConfirmation } = useModals();

  const change = (action: () => Promise<void>, failureText: string) => async () => {
    if (await attempt(action, failureText)) await reload();
  };

  const toggleArchive = (novel: ChangedNovel) => {
    const archived = novel.status === 'archived';
    openConfirmation({
      type: 'info',
      title: archived ? 'Desarchivar Obra' : 'Archivar Obra',
      message: archived
        ? `¿Deseas devolver "${novel.title}" a tu biblioteca activa?`
        : `¿Estás seguro de querer archivar "${novel.title}"? Podrás encontrarla en tu archivo más tarde.`,
      confirmText: archived ? 'Desarchivar' : 'Archivar',
      onConfirm: change(
        () => setNovelStatus(novel.id, toggledNovelStatus(novel.status)),
        'Error changing novel status:',
      ),
    });
  };

  const remove = (novel: ChangedNovel) =>
    openConfirmation({
      type: 'danger',
      title: 'Eliminar Obra',
      message: `¿Estás SEGURO de querer eliminar "${novel.title}"? Esta acción es irreversible y borrará ${deletedWithNovel}.`,
      confirmText: 'Eliminar Permanentemente',
      onConfirm: change(() => deleteNovel(novel.id), 'Error deleting novel:'),
    });

  return { toggleArchive, remove };
}
