// The view each hub card opens, with the lists of the page it receives. A card
// is on the hub only when its section has a view here.

import { lazy, Suspense, type ReactNode } from 'react';
import { CastPanel } from '../../../characters';
import type { WorldEntries } from '../../../data/tables/worldEntries';
import { PageLoading } from '../../../frame';
import type { WorldModuleId } from '../modules';
import { LocationsList } from '../locations/LocationsList';
import { TimelineView } from '../timeline/TimelineView';
import { BestiaryList, CulturesList, FactionsList, ItemsList, MagicSystemsList } from '../../catalogues';
import type { EncyclopediaSectionProps } from '../section/types';

export interface WorldViewContext {
  /** novelId, activeNovelIds, allNovels and onBack. */
  section: EncyclopediaSectionProps;
  entries: WorldEntries;
  /** Reloads the page's world data. */
  reload: () => Promise<void>;
}

const WorldGraphView = lazy(() => import('../graph/WorldGraphView'));

/** Rows whose own novel is one of the novels (entries shared in through their lists are left out). */
const ownedBy = <T extends { novel_id: number }>(rows: readonly T[], novelIds: readonly number[]) =>
  rows.filter((row) => novelIds.includes(row.novel_id));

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
  locations: ({ section, entries, reload }) => (
    <LocationsList
      {...section}
      allCultures={entries.cultures}
      allFactions={entries.factions}
      allCharacters={entries.characters}
      allTimelineEvents={entries.timelineEvents}
      onDataUpdate={reload}
    />
  ),
  items: ({ section, entries }) => (
    <ItemsList {...section} allLocations={entries.locations} allFactions={entries.factions} />
  ),
  factions: ({ section, entries, reload }) => (
    <FactionsList
      {...section}
      allLocations={entries.locations}
      allCharacters={entries.characters}
      allItems={entries.items}
      allFactions={entries.factions}
      loadData={reload}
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
  magic: ({ section, entries }) => <MagicSystemsList {...section} allCultures={entries.cultures} />,
  cultures: ({ section, entries }) => (
    <CulturesList {...section} allLocations={entries.locations} allMagicSystems={entries.magicSystems} />
  ),
  bestiary: ({ section, entries }) => <BestiaryList {...section} allLocations={entries.locations} />,
  map: ({ section, entries }) => {
    const active = section.activeNovelIds ?? [];
    return (
      <Suspense fallback={<PageLoading />}>
        <WorldGraphView
          onBack={section.onBack}
          data={{
            novels: section.allNovels.filter((novel) => active.includes(novel.id)),
            characters: ownedBy(entries.characters, active),
            locations: ownedBy(entries.locations, active),
            factions: ownedBy(entries.factions, active),
            magicSystems: ownedBy(entries.magicSystems, active),
            timelineEvents: ownedBy(entries.timelineEvents, active),
            items: ownedBy(entries.items, active),
          }}
        />
      </Suspense>
    );
  },
};

export const availableModules = (): WorldModuleId[] => Object.keys(SECTION_VIEWS) as WorldModuleId[];
