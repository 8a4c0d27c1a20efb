// The sections of a world, in their order on its hub: each entry is the hub's
// card and the view the card opens, handed the lists of the page it needs.
// A new encyclopedia section is one definition under sections/ and one entry here.

import {
  Bug,
  Globe,
  History,
  Landmark,
  Network,
  Package,
  Shield,
  Sparkles,
  Users,
  type LucideIcon,
} from 'lucide-react';
import { lazy, Suspense, type ReactNode } from 'react';
import { CastPanel } from '../../characters';
import type { WorldEntries } from '../../data/tables/worldEntries';
import { PageLoading } from '../../frame';
import { SectionListView, type EncyclopediaSectionProps, type SectionDefinition, type SectionRow } from '../pattern';
import {
  BESTIARY_SECTION,
  CULTURE_SECTION,
  FACTIONS_SECTION,
  ITEMS_SECTION,
  LocationsList,
  MAGIC_SECTION,
  TimelineView,
} from '../sections';

export interface WorldViewContext {
  /** novelId, activeNovelIds, allNovels and onBack. */
  section: EncyclopediaSectionProps;
  entries: WorldEntries;
  /** Reloads the page's world data. */
  reload: () => Promise<void>;
}

export type WorldSectionId =
  'characters' | 'locations' | 'items' | 'factions' | 'history' | 'magic' | 'cultures' | 'bestiary' | 'map';

export interface WorldSection {
  id: WorldSectionId;
  label: string;
  description: string;
  icon: LucideIcon;
  /** The icon tile (whole class names, so that the style sheet holds them). */
  tone: string;
  /** Seconds before the card fades up into place. */
  delay: number;
  /** The view the card opens. */
  view: (context: WorldViewContext) => ReactNode;
}

/** A section the pattern draws by itself, handed the page's lists it offers in its sheet. */
const patternView =
  <R extends SectionRow, M extends object>(
    definition: SectionDefinition<R, M>,
    lists: (entries: WorldEntries, reload: () => Promise<void>) => Partial<EncyclopediaSectionProps>,
  ) =>
  ({ section, entries, reload }: WorldViewContext) => (
    <SectionListView definition={definition} props={{ ...section, ...lists(entries, reload) }} />
  );

const WorldGraphView = lazy(() => import('../graph/WorldGraphView'));

/** Rows whose own novel is one of the novels (entries shared in through their lists are left out). */
const ownedBy = <T extends { novel_id: number }>(rows: readonly T[], novelIds: readonly number[]) =>
  rows.filter((row) => novelIds.includes(row.novel_id));

export const WORLD_SECTIONS: readonly WorldSection[] = [
  {
    id: 'characters',
    label: 'Personajes y Elenco',
    description: 'Gestiona a todos los protagonistas, secundarios y extras de tu universo.',
    icon: Users,
    tone: 'bg-orange-500/10 text-orange-400',
    delay: 0.05,
    view: ({ section, entries }) => (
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
  },
  {
    id: 'locations',
    label: 'Geografía y Ubicaciones',
    description: 'Gestiona mapas, regiones, ciudades y lugares importantes de tu mundo.',
    icon: Globe,
    tone: 'bg-blue-500/10 text-blue-400',
    delay: 0.1,
    view: ({ section, entries, reload }) => (
      <LocationsList
        {...section}
        allCultures={entries.cultures}
        allFactions={entries.factions}
        allCharacters={entries.characters}
        allTimelineEvents={entries.timelineEvents}
        onDataUpdate={reload}
      />
    ),
  },
  {
    id: 'items',
    label: 'Objetos y Artefactos',
    description: 'Cataloga objetos mágicos, tecnología, armas y reliquias.',
    icon: Package,
    tone: 'bg-amber-500/10 text-amber-400',
    delay: 0.15,
    view: patternView(ITEMS_SECTION, (entries) => ({ allLocations: entries.locations, allFactions: entries.factions })),
  },
  {
    id: 'factions',
    label: 'Facciones y Organizaciones',
    description: 'Gestiona gremios, corporaciones, ejércitos y grupos políticos.',
    icon: Shield,
    tone: 'bg-red-500/10 text-red-400',
    delay: 0.18,
    view: patternView(FACTIONS_SECTION, (entries, reload) => ({
      allLocations: entries.locations,
      allCharacters: entries.characters,
      allItems: entries.items,
      allFactions: entries.factions,
      loadData: reload,
    })),
  },
  {
    id: 'history',
    label: 'Cronología e Historia',
    description: 'Líneas de tiempo, eventos históricos y eras de tu universo.',
    icon: History,
    tone: 'bg-purple-500/10 text-purple-400',
    delay: 0.2,
    view: ({ section, entries }) => (
      <TimelineView
        {...section}
        allLocations={entries.locations}
        allFactions={entries.factions}
        allCharacters={entries.characters}
      />
    ),
  },
  {
    id: 'magic',
    label: 'Sistemas de Magia',
    description: 'Reglas, hechizos, limitaciones y fuentes de poder.',
    icon: Sparkles,
    tone: 'bg-pink-500/10 text-pink-400',
    delay: 0.25,
    view: patternView(MAGIC_SECTION, (entries) => ({ allCultures: entries.cultures })),
  },
  {
    id: 'cultures',
    label: 'Culturas y Religiones',
    description: 'Sociedades, creencias, tradiciones y estructuras políticas.',
    icon: Landmark,
    tone: 'bg-green-500/10 text-green-400',
    delay: 0.3,
    view: patternView(CULTURE_SECTION, (entries) => ({
      allLocations: entries.locations,
      allMagicSystems: entries.magicSystems,
    })),
  },
  {
    id: 'bestiary',
    label: 'Bestiario y Flora',
    description: 'Criaturas, monstruos, plantas y vida salvaje.',
    icon: Bug,
    tone: 'bg-emerald-500/10 text-emerald-400',
    delay: 0.35,
    view: patternView(BESTIARY_SECTION, (entries) => ({ allLocations: entries.locations })),
  },
  {
    id: 'map',
    label: 'Grafo de Conexiones',
    description: 'Visualiza la red de relaciones entre todos los elementos de tu mundo.',
    icon: Network,
    tone: 'bg-indigo-500/10 text-indigo-400',
    delay: 0.4,
    view: ({ section, entries }) => {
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
  },
];
