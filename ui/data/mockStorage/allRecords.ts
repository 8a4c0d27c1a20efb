// The fallback store's records as a whole, for a backup and its restore.

import type { Row } from '../connection';
import type { RecordTable, Records } from '../allRecords';
import type { Novel } from '../types';
import { encyclopediaMethods } from './encyclopedia';
import { novelMethods, NOVELS } from './novels';
import { writeValue } from './records';
import { settingsMethods, SETTINGS, STATS } from './settings';

/** The tables kept per novel, each with its key prefix and its reader (saga scope for the encyclopedia). */
const PER_NOVEL: ReadonlyArray<readonly [RecordTable, string, (novelId: number) => unknown[]]> = [
  ['chapters', 'chapters_', novelMethods.getChapters],
  ['characters', 'characters_', novelMethods.getCharacters],
  ['locations', 'locations_', encyclopediaMethods.getLocations],
  ['items', 'items_', encyclopediaMethods.getItems],
  ['factions', 'factions_', encyclopediaMethods.getFactions],
  ['magic_systems', 'magic_', encyclopediaMethods.getMagicSystems],
  ['cultures', 'cultures_', encyclopediaMethods.getCultures],
  ['timeline_events', 'timeline_', encyclopediaMethods.getTimelineEvents],
  ['bestiary_flora', 'bestiary_', encyclopediaMethods.getBestiary],
];

const rows = (list: readonly unknown[]) => list as Row[];

export const allRecordsMethods = {
  /**
   * Every record, novel by novel; a row that several novels of a saga show is
   * listed once. Notes are not kept here.
   */
  allRecords(): Records {
    const novels = novelMethods.getNovels();
    const lists = new Map<RecordTable, Row[]>(PER_NOVEL.map(([table]) => [table, []]));
    for (const novel of novels) {
      for (const [table, , read] of PER_NOVEL) {
        const list = lists.get(table) as Row[];
        const seen = new Set(list.map((row) => row.id));
        list.push(...rows(read(novel.id)).filter((row) => !seen.has(row.id)));
      }
    }
    return {
      ...(Object.fromEntries(lists) as Pick<Records, (typeof PER_NOVEL)[number][0]>),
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
      for (const [table, prefix] of PER_NOVEL) {
        writeValue(
          `${prefix}${novel.id}`,
          (records[table] ?? []).filter((row) => row.novel_id === novel.id),
        );
      }
    }
  },
};
