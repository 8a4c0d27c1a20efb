// Schema initialiser run on every open of the database: creates the tables
// that are missing, adds the columns that older databases lack, seeds the
// settings row and indexes the child tables. Every step is of the
// create-if-missing or add-if-missing kind, so running it again changes nothing.

import type { SqlConnection } from './connection';
import { CREATE, PARENT_COLUMNS, SAGA_TABLES, type TableName } from './tables';

type Column = readonly [name: string, definition: string];

const SETTINGS_COLUMNS: Column[] = [
  ['daily_goal', 'INTEGER DEFAULT 1000'],
  ['streak', 'INTEGER DEFAULT 0'],
  ['last_write_date', 'TEXT'],
  ['ai_enabled', 'INTEGER DEFAULT 0'],
  ['ai_provider', "TEXT DEFAULT 'openai'"],
  ['ai_metadata', "TEXT DEFAULT '{}'"],
];

const OLDER_COLUMNS: ReadonlyArray<readonly [TableName, Column[]]> = [
  ['novels', [['saga', 'TEXT'], ['metadata', "TEXT DEFAULT '{}'"]]],
  ['chapters', [['metadata', "TEXT DEFAULT '{}'"]]],
  ['characters', [['biography', 'TEXT'], ['metadata', 'TEXT']]],
];

/** Later additions, in the order they were introduced. */
const LATER_COLUMNS: ReadonlyArray<readonly [TableName, Column[]]> = [
  ['chapters', [['metadata', "TEXT DEFAULT '{}'"]]],
  ['factions', [['parent_id', 'INTEGER'], ['parent_type', 'TEXT']]],
  ['items', [['parent_id', 'INTEGER'], ['parent_type', 'TEXT']]],
];

const PLOTTING_COLUMNS: ReadonlyArray<readonly [TableName, Column[]]> = [
  ['chapters', [['plotting_color', "TEXT DEFAULT '#ec4899'"], ['arc_name', 'TEXT']]],
  ['novels', [['plotting_data', "TEXT DEFAULT '{}'"]]],
  ['chapters', [['tension_level', 'INTEGER DEFAULT 1']]],
  ['plot_edges', [['style_type', "TEXT DEFAULT 'smoothstep'"], ['color', "TEXT DEFAULT '#ec4899'"]]],
];

const tableError = (table: string) => `Migration error for ${table} table:`;

async function create(db: SqlConnection, tables: TableName[]): Promise<void> {
  for (const table of tables) await db.execute(CREATE[table]);
}

/**
 * Adds each listed column the table lacks, checking every column on its own
 * against PRAGMA table_info; a failed addition is logged and the others go on.
 */
async function addMissingColumns(db: SqlConnection, table: string, columns: Column[], errorPrefix: string) {
  let present: Set<string>;
  try {
    const rows = await db.select<{ name: string }>(`PRAGMA table_info(${table})`);
    present = new Set(rows.map((row) => row.name));
  } catch (error) {
    console.error(errorPrefix, error);
    return;
  }
  for (const [name, definition] of columns) {
    if (present.has(name)) continue;
    try {
      await db.execute(`ALTER TABLE ${table} ADD COLUMN ${name} ${definition}`);
    } catch (error) {
      console.error(errorPrefix, error);
    }
  }
}

async function addLaterColumns(db: SqlConnection, list: ReadonlyArray<readonly [TableName, Column[]]>) {
  for (const [table, columns] of list) await addMissingColumns(db, table, columns, tableError(table));
}

async function seedSettings(db: SqlConnection): Promise<void> {
  const rows = await db.select('SELECT * FROM settings WHERE id = 1');
  if (rows.length === 0) {
    await db.execute("INSERT INTO settings (id, name, alias) VALUES (1, 'Escritor Anónimo', '@autor')");
  }
}

async function guarded(run: () => Promise<unknown>, errorPrefix: string): Promise<void> {
  try {
    await run();
  } catch (error) {
    console.error(errorPrefix, error);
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
  await create(db, ['locations', 'items', 'factions', 'magic_systems', 'cultures', 'timeline_events', 'bestiary_flora']);
  for (const table of SAGA_TABLES) {
    await addMissingColumns(db, table, [['secondary_novels', "TEXT DEFAULT '[]'"]], tableError(table));
  }
  await create(db, ['notes', 'chapter_snapshots']);
  await addLaterColumns(db, LATER_COLUMNS);
  await create(db, ['timelines', 'plot_edges']);
  await addLaterColumns(db, PLOTTING_COLUMNS);
  await guarded(() => create(db, ['lexicon']), tableError('lexicon'));
  await addMissingColumns(db, 'novels', [['language', "TEXT DEFAULT 'es-MX'"]], tableError('novels'));
  await create(db, ['world_relationships']);
  for (const [table, column] of PARENT_COLUMNS) {
    await guarded(
      () => db.execute(`CREATE INDEX IF NOT EXISTS idx_${table}_${column} ON ${table}(${column})`),
      tableError(table),
    );
  }
}
