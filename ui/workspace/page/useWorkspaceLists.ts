import { useCallback, useEffect, useRef, useState } from 'react';
import type { Character, LexiconEntry, Novel } from '../../data/types';
import { selectCast, selectLinkCandidates } from '../../data/tables/characters';
import { selectLexicon } from '../../data/tables/lexicon';
import { selectAllNovels } from '../../data/tables/novels';
import { useGatedLoad } from '../../shared/load/useGatedLoad';
import { loadChapterList, loadNovel } from '../model/loads';
import type { ChapterEntry, WorkspaceNovel } from '../model/types';

/** Every list the workspace shows, loaded at start-up without waiting for one another. */
export function useWorkspaceLists(novelId: number) {
  const [novel, setNovel] = useState<WorkspaceNovel | null>(null);
  const [loading, setLoading] = useState(true);
  const [chapters, setChaptersState] = useState<ChapterEntry[]>([]);
  const [chaptersLoaded, setChaptersLoaded] = useState(false);
  const [cast, setCast] = useState<Character[]>([]);
  const [candidates, setCandidates] = useState<Character[]>([]);
  const [allNovels, setAllNovels] = useState<Novel[]>([]);
  const [lexicon, setLexicon] = useState<LexiconEntry[]>([]);
  // The list as last loaded, for operations that run between renders (the next chapter's place).
  const chaptersRef = useRef<ChapterEntry[]>([]);

  const endLoading = useCallback(() => setLoading(false), []);
  // The spinner ends when the latest read of the novel ends: found, missing or failed.
  const reloadNovel = useGatedLoad(
    useCallback(() => loadNovel(novelId), [novelId]),
    setNovel,
    'Error loading novel:',
    endLoading,
  );

  const applyChapters = useCallback((list: ChapterEntry[]) => {
    chaptersRef.current = list;
    setChaptersState(list);
    setChaptersLoaded(true);
  }, []);

  /** A chapter just stored joins the list at once, ahead of the list's next read. */
  const addChapter = useCallback(
    (chapter: ChapterEntry) => applyChapters([...chaptersRef.current, chapter]),
    [applyChapters],
  );

  const reloadChapters = useGatedLoad(
    useCallback(() => loadChapterList(novelId), [novelId]),
    applyChapters,
    'Error loading chapters:',
  );
  const reloadCast = useGatedLoad(
    useCallback(() => selectCast(novelId), [novelId]),
    setCast,
    'Error loading cast:',
  );
  const reloadCandidates = useGatedLoad(
    useCallback(() => selectLinkCandidates(novelId), [novelId]),
    setCandidates,
    'Error loading saga library:',
  );
  const reloadAllNovels = useGatedLoad(selectAllNovels, setAllNovels, 'Error loading novels:');
  const reloadLexicon = useGatedLoad(
    useCallback(() => selectLexicon(novelId), [novelId]),
    setLexicon,
    'Error loading lexicon:',
  );

  useEffect(() => {
    void reloadNovel();
    void reloadChapters();
    void reloadCast();
    void reloadCandidates();
    void reloadAllNovels();
    void reloadLexicon();
  }, [reloadNovel, reloadChapters, reloadCast, reloadCandidates, reloadAllNovels, reloadLexicon]);

  return {
    novel,
    loading,
    chapters,
    chaptersLoaded,
    chaptersRef,
    cast,
    candidates,
    allNovels,
    lexicon,
    reloadNovel,
    addChapter,
    reloadChapters,
    reloadCast,
    reloadCandidates,
    reloadAllNovels,
    reloadLexicon,
  };
}

export type WorkspaceLists = ReturnType<typeof useWorkspaceLists>;
