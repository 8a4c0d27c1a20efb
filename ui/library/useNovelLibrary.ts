// The library's loaded list and the per-novel changes behind confirmations.

import { useEffect, useState } from 'react';
import { useModals } from '../frame';
import { attempt } from '../shared/failure';
import { deleteNovel, setNovelStatus, toggledNovelStatus } from '../data/tables/novels';
import { loadNovelSummaries, type NovelSummary } from './novelSummary';
import { useGatedLoad } from '../shared/load/useGatedLoad';

export function useNovelLibrary() {
  const { openConfirmation } = useModals();
  const [novels, setNovels] = useState<NovelSummary[]>([]);
  // A failing read keeps the list shown before; an older reply never replaces a newer one.
  const load = useGatedLoad(loadNovelSummaries, setNovels, 'Error loading novels:');

  useEffect(() => {
    void load();
  }, [load]);

  // A failing change skips the reload: the list shows the old state until the next load.
  const change = (action: () => Promise<void>, failureText: string) => async () => {
    if (await attempt(action, failureText)) await load();
  };

  const toggleArchive = (novel: NovelSummary) => {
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

  const remove = (novel: NovelSummary) =>
    openConfirmation({
      type: 'danger',
      title: 'Eliminar Obra',
      message: `¿Estás SEGURO de querer eliminar "${novel.title}"? Esta acción es irreversible y borrará todos los capítulos asociados.`,
      confirmText: 'Eliminar Permanentemente',
      onConfirm: change(() => deleteNovel(novel.id), 'Error deleting novel:'),
    });

  return { novels, load, toggleArchive, remove };
}
