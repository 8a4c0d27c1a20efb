// The 18 tables, one module each: the module describes the table's columns
// and owns every statement on the table, each with its fallback-store branch.

import { BESTIARY_FLORA } from './bestiaryFlora';
import { CHAPTER_SNAPSHOTS } from './chapterSnapshots';
import { CHAPTERS } from './chapters';
import { CHARACTERS } from './characters';
import { createStatement, type TableSpec } from './columns';
import { CULTURES } from './cultures';
import { FACTIONS } from './factions';
import { ITEMS } from './items';
import { LEXICON } from './lexicon';
import { LOCATIONS } from './locations';
import { MAGIC_SYSTEMS } from './magicSystems';
import { NOTES } from './notes';
import { NOVELS } from './novels';
import { PLOT_EDGES } from './plotEdges';
import { SETTINGS } from './settings';
import { TIMELINE_EVENTS } from './timelineEvents';
import { TIMELINES } from './timelines';
import { WORLD_RELATIONSHIPS } from './worldRelationships';
import { WRITING_STATS } from './writingStats';

export * from './columns';

// The lists are built on first use: the table modules reach the connection,
// whose schema set-up reads this module, so nothing here runs at load time.

/** Every table, in the order the schema first created them. */
export const allTables = () =>
  [
    NOVELS,
    CHAPTERS,
    CHARACTERS,
    SETTINGS,
    WRITING_STATS,
    LOCATIONS,
    ITEMS,
    FACTIONS,
    MAGIC_SYSTEMS,
    CULTURES,
    TIMELINE_EVENTS,
    BESTIARY_FLORA,
    NOTES,
    CHAPTER_SNAPSHOTS,
    TIMELINES,
    PLOT_EDGES,
    LEXICON,
    WORLD_RELATIONSHIPS,
  ] as const;

export type TableName = ReturnType<typeof allTables>[number]['name'];

export function tableSpec(name: TableName): TableSpec {
  const table = allTables().find((candidate) => candidate.name === name);
  if (!table) throw new Error(`no table ${name}`);
  return table;
}

/** The CREATE TABLE IF NOT EXISTS statement of a table. */
export const createTableStatement = (name: TableName): string => createStatement(tableSpec(name));

/** Child tables and the column that refers to their parent row; each gets an index on it. */
export function parentColumns(): Array<readonly [TableName, string]> {
  return allTables().flatMap((table: TableSpec) =>
    table.parent && table.parent.index !== false ? [[table.name as TableName, table.parent.column] as const] : [],
  );
}
