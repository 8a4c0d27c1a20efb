// The eight saga tables of a world taken together: reading the entries of a
// set of novels in one go (as much of each row as the world's sections use
// from these lists), and linking a novel into (or unlinking it from)
// every entry the world's novels own, as one all-or-nothing write.

import type { SqlStatement } from '../connection';
import { relinkedNovelList } from '../sagaScope';
import { withStore } from '../store';
import type { Character, Faction, Item, Location, SagaRow, TimelineEvent } from '../types';
import { BESTIARY_FLORA_ROWS } from './bestiaryFlora';
import { CHARACTER_ROWS } from './characters';
import { CULTURES_ROWS } from './cultures';
import { FACTIONS_ROWS } from './factions';
import { ITEMS_ROWS } from './items';
import { LOCATIONS_ROWS } from './locations';
import { MAGIC_SYSTEMS_ROWS } from './magicSystems';
import type { ListedRow, MetadataKeys, NamedRow, SagaRows } from './sagaRows';
import { TIMELINE_EVENTS_ROWS } from './timelineEvents';

/**
 * The entries of a world, one list per kind, read for the world's sections to
 * offer, name and count them: long pictures are left out of the rows (see
 * ListedRow; what shows one reads it by id), the metadata holds only the keys
 * the sections read (see MetadataKeys), and the kinds the sections only offer
 * by name (magic systems, cultures, bestiary) are read as names. Nothing is
 * written from these rows: a sheet opens on the whole stored row, and the
 * arsenal and inventory read an item again before they rewrite it.
 */
export interface WorldEntries {
  locations: ListedRow<Location>[];
  items: ListedRow<Item>[];
  factions: ListedRow<Faction>[];
  magicSystems: NamedRow[];
  cultures: NamedRow[];
  timelineEvents: ListedRow<TimelineEvent>[];
  bestiary: NamedRow[];
  characters: ListedRow<Character>[];
}

export type WorldEntryKind = keyof WorldEntries;

export const EMPTY_WORLD_ENTRIES: WorldEntries = {
  locations: [],
  items: [],
  factions: [],
  magicSystems: [],
  cultures: [],
  timelineEvents: [],
  bestiary: [],
  characters: [],
};

/** How much of a row the world's lists read: its name, or every column but long pictures with these metadata keys. */
type Reading = 'names' | MetadataKeys;

/** The kinds in the order the world's tables are read and rewritten, with how each is read. */
const worldTables = (): Array<[WorldEntryKind, SagaRows<SagaRow>, Reading]> =>
  [
    // The ruling faction: a faction's territories.
    ['locations', LOCATIONS_ROWS, ['society.faction_id']],
    // Owners and factions: the inventory and the arsenal.
    ['items', ITEMS_ROWS, ['properties']],
    // Colour and motto: a ruled location's theme.
    ['factions', FACTIONS_ROWS, ['colors.primary', 'lore.motto']],
    ['magicSystems', MAGIC_SYSTEMS_ROWS, 'names'],
    ['cultures', CULTURES_ROWS, 'names'],
    // Places: a location's chronicle.
    ['timelineEvents', TIMELINE_EVENTS_ROWS, ['locations']],
    ['bestiary', BESTIARY_FLORA_ROWS, 'names'],
    // Whereabouts: a location's residents.
    ['characters', CHARACTER_ROWS, ['vitals.location_id']],
  ] as unknown as Array<[WorldEntryKind, SagaRows<SagaRow>, Reading]>;

function byKind(lists: unknown[][]): WorldEntries {
  const entries = { ...EMPTY_WORLD_ENTRIES };
  worldTables().forEach(([kind], index) => {
    (entries as Record<WorldEntryKind, unknown[]>)[kind] = lists[index] ?? [];
  });
  return entries;
}

/**
 * Every entry of the eight tables that belongs to one of the novels by the
 * saga scope rule, read as WorldEntries says. In the database the eight reads
 * run together and see one state of it; no novel gives empty lists.
 */
export function selectWorldEntries(novelIds: readonly number[]): Promise<WorldEntries> {
  if (novelIds.length === 0) return Promise.resolve({ ...EMPTY_WORLD_ENTRIES });
  return withStore(
    async (db) => {
      const statements = worldTables().map(([, rows, reading]) =>
        reading === 'names' ? rows.namesStatement(novelIds) : rows.listedStatement(novelIds, undefined, reading),
      );
      return byKind((await db.selectTogether(statements)) as unknown[][]);
    },
    () =>
      byKind(
        worldTables().map(([, rows, reading]) =>
          reading === 'names' ? rows.storedNamesInScope(novelIds) : rows.storedInScope(novelIds, reading),
        ),
      ),
  );
}

/**
 * Links novelId into every entry owned by one of the world's novels (link
 * true), or unlinks it from all of them. Every such row gets its rewritten
 * secondary_novels, changed or not; rows that reach the world only through
 * their own list are left alone. In the database the rewrite of all eight
 * tables is one batch: it is stored whole or not at all.
 */
export function relinkWorldNovel(worldNovelIds: readonly number[], novelId: number, link: boolean): Promise<void> {
  return withStore(
    async (db) => {
      const tables = worldTables();
      const owned = await db.selectTogether(tables.map(([, rows]) => rows.ownedBy(worldNovelIds)));
      const updates: SqlStatement[] = tables.flatMap(([, rows], index) =>
        ((owned[index] ?? []) as unknown as SagaRow[]).map((row) =>
          rows.setSecondaryNovels(row.id, relinkedNovelList(row, novelId, link)),
        ),
      );
      if (updates.length > 0) await db.executeBatch(updates);
    },
    () => {
      // Every new list is worked out before the first write.
      const writes = worldTables().flatMap(([, rows]) =>
        rows.storedOwnedBy(worldNovelIds).map((row) => ({ rows, row, list: relinkedNovelList(row, novelId, link) })),
      );
      for (const { rows, row, list } of writes) rows.storeSecondaryNovels(row, list);
    },
  );
}
