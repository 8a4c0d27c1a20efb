// Schema initialiser run when a page opens the database. The layout's version
// is kept in the file's own header slot (PRAGMA user_version): a database
// stamped with the current version is used as it stands. Any other database
// (fresh, written before the version was kept, or stamped with an older one)
// gets every table that is missing, the columns older layouts lack, the
// settings row and the child-table indexes, all of the create-if-missing or
// add-if-missing kind, and is then stamped. A database stamped with a later
// version was laid out by a newer build and is left as it is.
// Column definitions come from the table descriptions in tables/.

import { logFailure } from './failure';
import type { SqlConnection } from './connection';
import { columnDefinition, findColumn } from './tables/columns';
import { createTableStatement, parentColumns, SAGA_TABLES, TABLES, tableSpec, type TableName } from './tables/layout';
import { SEED_SETTINGS } from './tables/writingTables';

/** The layout version this build writes; raise it with every change to the layout. */
export const SCHEMA_VERSION = 1;

const STAMP_STATEMENT = `PRAGMA user_version = ${SCHEMA_VERSION}`;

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

/** One statement of the migration; a guarded one is logged under its text when it fails, and the rest go on. */
interface MigrationStep {
  query: string;
  guard?: string;
}

/** The columns each table has now; a table that does not exist yet is absent. */
type PresentColumns = ReadonlyMap<TableName, ReadonlySet<string>>;

/**
 * The statements that bring a database whose tables hold the given columns
 * to the current layout, in the order the layout grew: every table created
 * if missing, and each listed column a table lacks added, once.
 */
function migrationSteps(present: PresentColumns): MigrationStep[] {
  const steps: MigrationStep[] = [];
  const columns = new Map<TableName, Set<string>>();
  for (const [table, names] of present) columns.set(table, new Set(names));

  const create = (tables: TableName[], guard?: string) => {
    for (const table of tables) {
      steps.push({ query: createTableStatement(table), guard });
      // A table created now has its creation columns; the later ones are added below.
      const created = tableSpec(table).columns.filter((column) => !column.added);
      if (!columns.has(table)) columns.set(table, new Set(created.map((column) => column.name)));
    }
  };
  const add = (table: TableName, names: readonly string[], guard: string) => {
    const has = columns.get(table);
    if (!has) return;
    for (const name of names) {
      if (has.has(name)) continue;
      has.add(name);
      const definition = columnDefinition(findColumn(tableSpec(table), name));
      steps.push({ query: `ALTER TABLE ${table} ADD COLUMN ${name} ${definition}`, guard });
    }
  };
  const addAll = (list: Additions, guard?: string) => {
    for (const [table, names] of list) add(table, names, guard ?? tableError(table));
  };

  create(['novels', 'chapters', 'characters', 'settings', 'writing_stats']);
  steps.push({ query: SEED_SETTINGS });
  add('settings', SETTINGS_COLUMNS, tableError('settings'));
  addAll(OLDER_COLUMNS, 'General migration error:');
  create(['locations', 'items', 'factions', 'magic_systems', 'cultures', 'timeline_events', 'bestiary_flora']);
  for (const table of SAGA_TABLES) add(table, ['secondary_novels'], tableError(table));
  create(['notes', 'chapter_snapshots']);
  addAll(LATER_COLUMNS);
  create(['timelines', 'plot_edges']);
  addAll(PLOTTING_COLUMNS);
  create(['lexicon'], tableError('lexicon'));
  add('novels', ['language'], tableError('novels'));
  create(['world_relationships']);
  for (const [table, column] of parentColumns()) {
    steps.push({
      query: `CREATE INDEX IF NOT EXISTS idx_${table}_${column} ON ${table}(${column})`,
      guard: tableError(table),
    });
  }
  return steps;
}

async function presentColumns(db: SqlConnection): Promise<PresentColumns> {
  const tables = TABLES.map((table) => table.name);
  const rows = await db.selectTogether(
    tables.map((table) => ({ query: `SELECT name FROM pragma_table_info('${table}')` })),
  );
  const present = new Map<TableName, ReadonlySet<string>>();
  tables.forEach((table, i) => {
    const names = (rows[i] ?? []).map((row) => String(row.name));
    if (names.length > 0) present.set(table, new Set(names));
  });
  return present;
}

/**
 * Runs the steps and the version stamp as one all-or-nothing batch. When the
 * batch fails nothing of it stays, and the steps run again one at a time so
 * that the failing one is found: a guarded step's failure is logged and the
 * others go on (the database is then left unstamped, to be tried again on the
 * next open); any other failure rejects.
 */
async function apply(db: SqlConnection, steps: readonly MigrationStep[]): Promise<void> {
  try {
    await db.executeBatch([...steps, { query: STAMP_STATEMENT }].map(({ query }) => ({ query })));
    return;
  } catch {
    // Found and reported statement by statement below.
  }
  let complete = true;
  for (const { query, guard } of steps) {
    try {
      await db.execute(query);
    } catch (error) {
      if (guard === undefined) throw error;
      logFailure(guard, error);
      complete = false;
    }
  }
  if (complete) await db.execute(STAMP_STATEMENT);
}

/** The layout version the database is stamped with (0 when none was ever stored). */
async function schemaVersion(db: SqlConnection): Promise<number> {
  const [row] = await db.select<{ user_version: number }>('PRAGMA user_version');
  return Number(row?.user_version ?? 0);
}

/**
 * Brings the database up to the current layout unless it is stamped with the
 * current version or a later one. Rejects with the error of a failed table
 * creation or seed; failed column additions and indexes are logged and skipped.
 */
export async function initSchema(db: SqlConnection): Promise<void> {
  if ((await schemaVersion(db)) >= SCHEMA_VERSION) return;
  await apply(db, migrationSteps(await presentColumns(db)));
}
