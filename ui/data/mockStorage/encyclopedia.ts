// The seven encyclopedia kinds in the fallback store. Each row lives under the
// key of its home novel (prefix + novel_id) and shows in every novel of its
// saga scope; saves, updates and deletes made from any of those novels change
// the one stored row under its home key, never a copy.

import { inSagaScope } from '../sagaScope';
import type {
  BestiaryEntry,
  Culture,
  Faction,
  Item,
  Location,
  MagicSystem,
  Novel,
  SagaRow,
  TimelineEvent,
} from '../types';
import {
  BESTIARY_FLORA,
  CULTURES,
  FACTIONS,
  ITEMS,
  LOCATIONS,
  MAGIC_SYSTEMS,
  TIMELINE_EVENTS,
} from '../tables/worldTables';
import { NOVELS, recordsOfAllNovels, type WithNovelTitle } from './novels';
import { merged, readList, savedRecord, upsert, writeValue } from './records';

interface Found<T> {
  key: string;
  list: T[];
  entry: T;
}

function sagaKind<T extends SagaRow>(prefix: string, defaults: Record<string, unknown> = {}) {
  const homeKeys = () => readList<Novel>(NOVELS).map((novel) => `${prefix}${novel.id}`);

  function findInScope(novelId: number, id: unknown): Found<T> | undefined {
    for (const key of homeKeys()) {
      const list = readList<T>(key);
      const entry = list.find((row) => row.id === id && inSagaScope(row, novelId));
      if (entry) return { key, list, entry };
    }
    return undefined;
  }

  return {
    /** Rows of every listed novel that belong to this novel's saga scope. */
    get: (novelId: number): T[] =>
      homeKeys().flatMap((key) => readList<T>(key).filter((row) => inSagaScope(row, novelId))),

    save(novelId: number, row: Partial<T>): T {
      const found = row.id === undefined ? undefined : findInScope(novelId, row.id);
      const key = found?.key ?? `${prefix}${novelId}`;
      const fixed = { novel_id: found?.entry.novel_id ?? novelId } as Partial<T>;
      const record = savedRecord<T>(prefix, row, { stored: found?.entry, fixed, defaults, metadataAsText: true });
      writeValue(key, upsert(found?.list ?? readList<T>(key), record));
      return record;
    },

    /** A patch that gives the row another home novel moves it under that novel's key. */
    update(novelId: number, id: number, patch: Partial<T>): T | null {
      const found = findInScope(novelId, id);
      if (!found) return null;
      const record = merged(found.entry, patch);
      const home = `${prefix}${record.novel_id}`;
      if (home === found.key) {
        writeValue(found.key, upsert(found.list, record));
      } else {
        writeValue(home, upsert(readList<T>(home), record));
        writeValue(
          found.key,
          found.list.filter((row) => row !== found.entry),
        );
      }
      return record;
    },

    remove(novelId: number, id: number): void {
      const found = findInScope(novelId, id);
      if (found)
        writeValue(
          found.key,
          found.list.filter((row) => row !== found.entry),
        );
    },

    getAll: (): WithNovelTitle<T>[] => recordsOfAllNovels<T>(prefix),
  };
}

const PARENT = { parent_id: null, parent_type: null };
const locations = sagaKind<Location>(LOCATIONS.fallbackPrefix, { secondary_novels: '[]' });
const items = sagaKind<Item>(ITEMS.fallbackPrefix, { secondary_novels: '[]', ...PARENT });
const factions = sagaKind<Faction>(FACTIONS.fallbackPrefix, PARENT);
const magicSystems = sagaKind<MagicSystem>(MAGIC_SYSTEMS.fallbackPrefix);
const cultures = sagaKind<Culture>(CULTURES.fallbackPrefix);
const timelineEvents = sagaKind<TimelineEvent>(TIMELINE_EVENTS.fallbackPrefix);
const bestiary = sagaKind<BestiaryEntry>(BESTIARY_FLORA.fallbackPrefix);

export const encyclopediaMethods = {
  getLocations: locations.get,
  saveLocation: locations.save,
  updateLocation: locations.update,
  deleteLocation: locations.remove,
  getAllLocations: locations.getAll,

  getItems: items.get,
  saveItem: items.save,
  updateItem: items.update,
  deleteItem: items.remove,
  getAllItems: items.getAll,

  getFactions: factions.get,
  saveFaction: factions.save,
  updateFaction: factions.update,
  deleteFaction: factions.remove,
  getAllFactions: factions.getAll,

  getMagicSystems: magicSystems.get,
  saveMagicSystem: magicSystems.save,
  updateMagicSystem: magicSystems.update,
  deleteMagicSystem: magicSystems.remove,
  getAllMagicSystems: magicSystems.getAll,

  getCultures: cultures.get,
  saveCulture: cultures.save,
  updateCulture: cultures.update,
  deleteCulture: cultures.remove,
  getAllCultures: cultures.getAll,

  getTimelineEvents: timelineEvents.get,
  saveTimelineEvent: timelineEvents.save,
  updateTimelineEvent: timelineEvents.update,
  deleteTimelineEvent: timelineEvents.remove,
  getAllTimelineEvents: timelineEvents.getAll,

  getBestiary: bestiary.get,
  saveBestiaryEntry: bestiary.save,
  updateBestiaryEntry: bestiary.update,
  deleteBestiaryEntry: bestiary.remove,
  getAllBestiary: bestiary.getAll,
};
