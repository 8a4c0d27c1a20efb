// The library's loaded list and the per-novel changes behind confirmations.

import { useEffect, useState } from 'react';
import { loadNovelSummaries, type NovelSummary } from './novelSummary';
import { useGatedLoad } from '../shared/load/useGatedLoad';
import { useNovelChanges } from './useNovelChanges';

export function useNovelLibrary() {
  const [novels, setNovels] = useState<NovelSummary[]>([]);
  // A failing read keeps the list shown before; an older reply never replaces a newer one.
  const load = useGatedLoad(loadNovelSummaries, setNovels, 'Error loading novels:');

  useEffect(() => {
    void load();
  }, [load]);

  const { toggleArchive, remove } = useNovelChanges(load, 'todos los capítulos asociados');

  return { novels, load, toggleArchive, remove };
}
