// The worldbuilding page's data: the library's novels and worlds, the open
// world, its linked novels and the eight lists of its entries.

import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import { selectNovelsByLastUpdate } from '../../data/tables/novels';
import {
  EMPTY_WORLD_ENTRIES,
  relinkWorldNovel,
  selectWorldEntries,
  type WorldEntries,
} from '../../data/tables/worldEntries';
import type { Novel } from '../../data/types';
import { useModals } from '../../frame';
import { logFailure } from '../../data/failure';
import { createLoadGate } from '../../shared/load/latestLoad';
import { buildWorlds, type World } from './worlds';
import { intentFor, NO_LINKS, settleIntent, shownLinks, type NovelLinks } from './novelLinks';

export const LINK_FAILED = 'No se pudo sincronizar la novela';

export function useWorldbuilding() {
  const { showToast } = useModals();
  const [allNovels, setAllNovels] = useState<Novel[]>([]);
  const [worlds, setWorlds] = useState<World[]>([]);
  const [activeWorld, setActiveWorld] = useState<World | null>(null);
  const [entries, setEntries] = useState<WorldEntries>(EMPTY_WORLD_ENTRIES);
  const [links, setLinksState] = useState<NovelLinks>(NO_LINKS);
  const linksRef = useRef(links);
  const worldRef = useRef<World | null>(null);
  // Counts openings and closings: work started for one opening does not touch the next.
  const opening = useRef(0);
  const gate = useRef(createLoadGate()).current;
  // Link changes are stored strictly one after another.
  const linkChain = useRef<Promise<void>>(Promise.resolve());

  const setLinks = useCallback((update: (links: NovelLinks) => NovelLinks) => {
    linksRef.current = update(linksRef.current);
    setLinksState(linksRef.current);
  }, []);

  useEffect(() => {
    selectNovelsByLastUpdate().then(
      (novels) => {
        setAllNovels(novels);
        setWorlds(buildWorlds(novels));
      },
      (error) => logFailure('Error loading worlds:', error),
    );
  }, []);

  /** Loads the eight lists of the novels; only the reply of the latest load is kept. */
  const loadWorldData = useCallback(
    async (novelIds: readonly number[]) => {
      if (novelIds.length === 0) return;
      const isLatest = gate.begin();
      try {
        const loaded = await selectWorldEntries(novelIds);
        if (isLatest()) setEntries(loaded);
      } catch (error) {
        logFailure('Error loading world data:', error);
      }
    },
    [gate],
  );

  const openWorld = (world: World) => {
    const ids = world.novels.map((novel) => novel.id);
    worldRef.current = world;
    opening.current += 1;
    setActiveWorld(world);
    setEntries(EMPTY_WORLD_ENTRIES);
    setLinks(() => ({ stored: ids, pending: [] }));
    void loadWorldData(ids);
  };

  const closeWorld = () => {
    worldRef.current = null;
    opening.current += 1;
    setActiveWorld(null);
    setLinks(() => NO_LINKS);
  };

  /** Links or unlinks one novel of the open world; the box shows the change at once. */
  const toggleWorldNovel = (novelId: number) => {
    const world = worldRef.current;
    if (!world) return;
    const intent = intentFor(linksRef.current, novelId);
    setLinks((current) => ({ ...current, pending: [...current.pending, intent] }));
    const worldIds = world.novels.map((novel) => novel.id);
    const openedAs = opening.current;
    linkChain.current = linkChain.current.then(async () => {
      let ok = false;
      try {
        await relinkWorldNovel(worldIds, intent.novelId, intent.link);
        ok = true;
      } catch (error) {
        logFailure('Error syncing table', error);
        showToast(LINK_FAILED, 'error');
      }
      if (opening.current !== openedAs) return;
      setLinks((current) => settleIntent(current, intent, ok));
      await loadWorldData(shownLinks(linksRef.current));
    });
  };

  /** Puts a novel row changed inside the page in place of the page's copy. */
  const replaceNovel = (novel: Novel) => {
    const swap = (list: Novel[]) => list.map((candidate) => (candidate.id === novel.id ? novel : candidate));
    setAllNovels(swap);
    setWorlds((list) => list.map((world) => ({ ...world, novels: swap(world.novels) })));
    setActiveWorld((world) => (world ? { ...world, novels: swap(world.novels) } : world));
  };

  const activeNovelIds = useMemo(() => shownLinks(links), [links]);

  return {
    allNovels,
    worlds,
    activeWorld,
    activeNovelIds,
    entries,
    openWorld,
    closeWorld,
    toggleWorldNovel,
    loadWorldData,
    replaceNovel,
  };
}
