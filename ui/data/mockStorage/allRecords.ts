// The fallback store's records as a whole, for a backup and its restore.

import type { Row } from '../connection';
import type { Records } from '../allRecords';
import { PER_NOVEL_SPECS, type PerNovelTable } from '../tables/layout';
import type { Novel } from '../types';
import { encyclopediaMethods } from './encyclopedia';
import { novelMethods, NOVELS } from './novels';
import { writeValue } from './records';
import { settingsMethods, SETTINGS, STATS } from './settings';

/** How each table kept per novel is read for one novel (saga scope for the encyclopedia). */
const READERS: Record<PerNovelTable, (novelId: number) => unknown[]> = {
  chapters: novelMethods.getChapters,
  characters: novelMethods.getCharacters,
  locations: encyclopediaMethods.getLocations,
  items: encyclopediaMethods.getItems,
  factions: encyclopediaMethods.getFactions,
  magic_systems: encyclopediaMethods.getMagicSystems,
  cultures: encyclopediaMethods.getCultures,
  timeline_events: encyclopediaMethods.getTimelineEvents,
  bestiary_flora: encyclopediaMethods.getBestiary,
};

const rows = (list: readonly unknown[]) => list as Row[];

export const allRecordsMethods = {
  /**
   * Every record, novel by novel; a row that several novels of a saga show is
   * listed once. Notes are not kept here.
   */
  allRecords(): Records {
    const novels = novelMethods.getNovels();
    const lists = new Map<PerNovelTable, Row[]>(PER_NOVEL_SPECS.map(({ name }) => [name, []]));
    for (const novel of novels) {
      for (const { name } of PER_NOVEL_SPECS) {
        const list = lists.get(name) as Row[];
        const seen = new Set(list.map((row) => row.id));
        list.push(...rows(READERS[name](novel.id)).filter((row) => !seen.has(row.id)));
      }
    }
    return {
      ...(Object.fromEntries(lists) as Pick<Records, PerNovelTable>),
      novels: rows(novels),
      settings: [settingsMethods.getSettings() as Row],
      writing_stats: rows(settingsMethods.getDailyStats()),
      notes: [],
    } as Records;
  },

  /**
   * Writes the novels, the settings (the first row), the writing statistics,
   * and under each novel's keys the rows whose novel_id is that novel's.
   * Other keys are left as they are; notes are not kept here.
   */
  replaceRecords(records: Partial<Records>): void {
    const novels = (records.novels ?? []) as unknown as Novel[];
    writeValue(NOVELS, novels);
    writeValue(SETTINGS, records.settings?.[0] ?? {});
    writeValue(STATS, records.writing_stats ?? []);
    for (const novel of novels) {
      for (const { name, fallbackPrefix } of PER_NOVEL_SPECS) {
        writeValue(
          `${fallbackPrefix}${novel.id}`,
          (records[name] ?? []).filter((row) => row.novel_id === novel.id),
        );
      }
    }
  },
};
