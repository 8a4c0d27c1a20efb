// Schema initialiser run on every open of the database: creates the tables
// that are missing, adds the columns that older databases lack, seeds the
// settings row and indexes the child tables. Every step is of the
// create-if-missing or add-if-missing kind, so running it again changes nothing.
// Column definitions come from the table descriptions in tables/.

import { logFailure } from '../shared/failure';
import type { SqlConnection } from './connection';
import { SAGA_TABLES } from './sagaScope';
import { columnDefinition, createTableStatement, findColumn, parentColumns, tableSpec, type TableName } from './tables';
import { seedSettings } from './tables/settings';

type Additions = ReadonlyArray<readonly [TableName, readonly string[]]>;

const SETTINGS_COLUMNS = ['daily_goal', 'streak', 'last_write_date', 'ai_enabled', 'ai_provider', 'ai_metadata'];

const OLDER_COLUMNS: Additions = [
  ['novels', ['saga', 'metadata']],
  ['chapters', ['metadata']],
  ['characters', ['biography', 'metadata']],
];

/** Later additions, in the order they were introduced. */
const LATER_COLUMNS: Additions = [
  ['chapters', ['metadata']],
  ['factions', ['parent_id', 'parent_type']],
  ['items', ['parent_id', 'parent_type']],
];

const PLOTTING_COLUMNS: Additions = [
  ['chapters', ['plotting_color', 'arc_name']],
  ['novels', ['plotting_data']],
  ['chapters', ['tension_level']],
  ['plot_edges', ['style_type', 'color']],
];

const tableError = (table: string) => `Migration error for ${table} table:`;

async function create(db: SqlConnection, tables: TableName[]): Promise<void> {
  for (const table of tables) await db.execute(createTableStatement(table));
}

/**
 * Adds each listed column the table lacks, checking every column on its own
 * against PRAGMA table_info; a failed addition is logged and the others go on.
 */
async function addMissingColumns(db: SqlConnection, table: TableName, names: readonly string[], failureText: string) {
  let present: Set<string>;
  try {
    const rows = await db.select<{ name: string }>(`PRAGMA table_info(${table})`);
    present = new Set(rows.map((row) => row.name));
  } catch (error) {
    logFailure(failureText, error);
    return;
  }
  for (const name of names) {
    if (present.has(name)) continue;
    try {
      await db.execute(
        `ALTER TABLE ${table} ADD COLUMN ${name} ${columnDefinition(findColumn(tableSpec(table), name))}`,
      );
    } catch (error) {
      logFailure(failureText, error);
    }
  }
}

async function addLaterColumns(db: SqlConnection, list: Additions) {
  for (const [table, columns] of list) await addMissingColumns(db, table, columns, tableError(table));
}

async function guarded(run: () => Promise<unknown>, failureText: string): Promise<void> {
  try {
    await run();
  } catch (error) {
    logFailure(failureText, error);
  }
}

/**
 * Brings the database up to the current layout. Rejects with the error of a
 * failed table creation or seed; migration failures are logged and skipped.
 */
export async function initSchema(db: SqlConnection): Promise<void> {
  await create(db, ['novels', 'chapters', 'characters', 'settings', 'writing_stats']);
  await seedSettings(db);
  await addMissingColumns(db, 'settings', SETTINGS_COLUMNS, tableError('settings'));
  for (const [table, columns] of OLDER_COLUMNS) {
    await addMissingColumns(db, table, columns, 'General migration error:');
  }
  await create(db, [
    'locations',
    'items',
    'factions',
    'magic_systems',
    'cultures',
    'timeline_events',
    'bestiary_flora',
  ]);
  for (const table of SAGA_TABLES) {
    await addMissingColumns(db, table, ['secondary_novels'], tableError(table));
  }
  await create(db, ['notes', 'chapter_snapshots']);
  await addLaterColumns(db, LATER_COLUMNS);
  await create(db, ['timelines', 'plot_edges']);
  await addLaterColumns(db, PLOTTING_COLUMNS);
  await guarded(() => create(db, ['lexicon']), tableError('lexicon'));
  await addMissingColumns(db, 'novels', ['language'], tableError('novels'));
  await create(db, ['world_relationships']);
  for (const [table, column] of parentColumns()) {
    await guarded(
      () => db.execute(`CREATE INDEX IF NOT EXISTS idx_${table}_${column} ON ${table}(${column})`),
      tableError(table),
    );
  }
}
