import { ArrowLeft } from 'lucide-react';
import { useEffect, useRef, useState } from 'react';
import { useLocation } from 'react-router';
import { WORLD_SECTIONS, type WorldSectionId } from './worldSections';
import { useWorldbuilding } from './useWorldbuilding';
import { WorldHub } from './WorldHub';
import { WorldPicker } from './WorldPicker';

type View = 'novels' | 'index' | WorldSectionId;

/** The page of route /worldbuilding: the world picker, a world's hub and its sections. */
export default function WorldbuildingPage() {
  const world = useWorldbuilding();
  const [view, setView] = useState<View>('novels');
  const { activeWorld, activeNovelIds } = world;

  // The sidebar's "Worldbuilding" entry, chosen again while a section is open, returns to the world's hub.
  const entry = useLocation().key;
  const shownEntry = useRef(entry);
  useEffect(() => {
    if (shownEntry.current === entry) return;
    shownEntry.current = entry;
    setView((shown) => (shown === 'novels' || shown === 'index' ? shown : 'index'));
  }, [entry]);

  if (view === 'novels' || !activeWorld) {
    return (
      <WorldPicker
        worlds={world.worlds}
        onOpen={(chosen) => {
          world.openWorld(chosen);
          setView('index');
        }}
      />
    );
  }

  if (view === 'index') {
    return (
      <div className="mx-auto flex max-w-7xl flex-col gap-6">
        <button
          type="button"
          onClick={() => {
            world.closeWorld();
            setView('novels');
          }}
          className="flex items-center gap-2 self-start rounded-xl px-3 py-2 text-xs font-black tracking-widest text-text-primary/60 transition-colors hover:bg-white/5 hover:text-white"
        >
          <ArrowLeft size={16} /> VOLVER
        </button>
        <WorldHub
          activeWorld={activeWorld}
          activeNovelIds={activeNovelIds}
          onToggleNovel={world.toggleWorldNovel}
          onSelectSection={setView}
        />
      </div>
    );
  }

  const section = WORLD_SECTIONS.find((candidate) => candidate.id === view);
  const novelId = activeNovelIds[0];
  if (!section || novelId === undefined) return null;
  return section.view({
    section: {
      novelId,
      activeNovelIds,
      allNovels: world.allNovels,
      onBack: () => setView('index'),
      onNovelUpdated: world.replaceNovel,
    },
    entries: world.entries,
    reload: () => world.loadWorldData(activeNovelIds),
  });
}
