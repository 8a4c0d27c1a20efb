// The view each hub card opens, with the lists of the page it receives. A card
// is on the hub only when its section has a view here.

import type { ReactNode } from 'react';
import { CastPanel } from '../../../characters';
import type { WorldEntries } from '../../../data/tables/worldEntries';
import type { WorldModuleId } from '../modules';
import { TimelineView } from '../timeline/TimelineView';
import type { EncyclopediaSectionProps } from '../section/types';

export interface WorldViewContext {
  /** novelId, activeNovelIds, allNovels and onBack. */
  section: EncyclopediaSectionProps;
  entries: WorldEntries;
  /** Reloads the page's world data. */
  reload: () => Promise<void>;
}

export const SECTION_VIEWS: Partial<Record<WorldModuleId, (context: WorldViewContext) => ReactNode>> = {
  characters: ({ section, entries }) => (
    <CastPanel
      novelId={section.novelId}
      activeNovelIds={section.activeNovelIds}
      onBack={section.onBack}
      allNovels={section.allNovels}
      allLocations={entries.locations}
      allFactions={entries.factions}
      allMagicSystems={entries.magicSystems}
      allCultures={entries.cultures}
      allItems={entries.items}
    />
  ),
  history: ({ section, entries }) => (
    <TimelineView
      {...section}
      allLocations={entries.locations}
      allFactions={entries.factions}
      allCharacters={entries.characters}
    />
  ),
};

export const availableModules = (): WorldModuleId[] => Object.keys(SECTION_VIEWS) as WorldModuleId[];
