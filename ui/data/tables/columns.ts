// Tables described as data: each column with its type, constraints and
// default. The CREATE statements, the start-up migrations and the column lists
// of inserts and updates are all built from these descriptions, and pages that
// need "every column" of a table (the backup, the encyclopedia sheets) read
// them from here.

export type SqlType = 'INTEGER' | 'TEXT' | 'DATETIME';

export interface Column {
  name: string;
  type: SqlType;
  primaryKey?: boolean;
  autoIncrement?: boolean;
  notNull?: boolean;
  unique?: boolean;
  /** SQL text of the default value: a quoted literal, a number or CURRENT_TIMESTAMP. */
  default?: string;
  /**
   * Added by a start-up migration: not part of the CREATE statement, so a
   * fresh table gets the column at the same place as an older one.
   */
  added?: boolean;
}

export interface TableSpec<Name extends string = string> {
  name: Name;
  /** Every column, in the order a database laid out by the pages has them. */
  columns: readonly Column[];
  /**
   * The column pointing at the row's parent: deleting the parent deletes the
   * row, and the column is indexed unless index is false.
   */
  parent?: { column: string; table: string; index?: false };
  /** Columns whose values are unique together. */
  uniqueTogether?: readonly string[];
  /**
   * Every update of a row that changes one of its values sets updated_at to
   * the current time; an update that writes the stored values again leaves it.
   */
  stampsChanges?: boolean;
  /** The rows may belong to several novels of a saga: secondary_novels lists the others. */
  saga?: boolean;
  /** The backup document's list that holds the rows; a table without one is left out of a backup. */
  backup?: string;
  /** Outside the host the fallback store keeps each novel's rows under this prefix and the novel's id. */
  fallbackPrefix?: string;
}

/** The column's definition after its name, as in CREATE TABLE and ALTER TABLE ... ADD COLUMN. */
export function columnDefinition(column: Column): string {
  const parts: string[] = [column.type];
  if (column.primaryKey) parts.push('PRIMARY KEY');
  if (column.autoIncrement) parts.push('AUTOINCREMENT');
  if (column.notNull) parts.push('NOT NULL');
  if (column.unique) parts.push('UNIQUE');
  if (column.default !== undefined) parts.push(`DEFAULT ${column.default}`);
  return parts.join(' ');
}

/** The CREATE TABLE IF NOT EXISTS statement: the columns it is created with, then its constraints. */
export function createStatement(table: TableSpec): string {
  const definitions = table.columns.filter((column) => !column.added).map((c) => `${c.name} ${columnDefinition(c)}`);
  if (table.parent) {
    const { column, table: parent } = table.parent;
    definitions.push(`FOREIGN KEY (${column}) REFERENCES ${parent}(id) ON DELETE CASCADE`);
  }
  if (table.uniqueTogether) definitions.push(`UNIQUE(${table.uniqueTogether.join(', ')})`);
  return `CREATE TABLE IF NOT EXISTS ${table.name} (\n  ${definitions.join(',\n  ')}\n)`;
}

export function columnNames(table: TableSpec): string[] {
  return table.columns.map((column) => column.name);
}

export function findColumn(table: TableSpec, name: string): Column {
  const column = table.columns.find((candidate) => candidate.name === name);
  if (!column) throw new Error(`${table.name} has no column ${name}`);
  return column;
}

/** Every column name given must be one of the table's: names go into statement text. */
function checked(table: TableSpec, names: readonly string[]): readonly string[] {
  for (const name of names) findColumn(table, name);
  return names;
}

/** "INSERT INTO t (a, b) VALUES ($1, $2)" for the given columns. */
export function insertStatement(table: TableSpec, names: readonly string[]): string {
  const placeholders = checked(table, names).map((_, i) => `$${i + 1}`);
  return `INSERT INTO ${table.name} (${names.join(', ')}) VALUES (${placeholders.join(', ')})`;
}

/**
 * "UPDATE t SET a = $1, b = $2 WHERE id = $3" for the given columns; with
 * touch, updated_at is set to the current time as well. A table that stamps
 * its changes sets it whenever one of the values differs from the stored one.
 * The id is the last value.
 */
export function updateStatement(table: TableSpec, names: readonly string[], options: { touch?: boolean } = {}): string {
  const sets = checked(table, names).map((name, i) => `${name} = $${i + 1}`);
  if (options.touch || table.stampsChanges) findColumn(table, 'updated_at');
  if (options.touch) {
    sets.push('updated_at = CURRENT_TIMESTAMP');
  } else if (table.stampsChanges && names.length > 0) {
    // The right-hand sides read the row as it was before this update.
    const unchanged = names.map((name, i) => `${name} IS $${i + 1}`).join(' AND ');
    sets.push(`updated_at = CASE WHEN ${unchanged} THEN updated_at ELSE CURRENT_TIMESTAMP END`);
  }
  return `UPDATE ${table.name} SET ${sets.join(', ')} WHERE id = $${names.length + 1}`;
}

/** "DELETE FROM t WHERE id = $1". */
export const deleteStatement = (table: TableSpec): string => `DELETE FROM ${table.name} WHERE id = $1`;

/** "SELECT * FROM t WHERE id = $1". */
export const selectByIdStatement = (table: TableSpec): string => `SELECT * FROM ${table.name} WHERE id = $1`;

// Columns many tables share.
export const ID: Column = { name: 'id', type: 'INTEGER', primaryKey: true, autoIncrement: true };
export const TEXT_ID: Column = { name: 'id', type: 'TEXT', primaryKey: true };
export const NOVEL_ID: Column = { name: 'novel_id', type: 'INTEGER' };
export const CREATED_AT: Column = { name: 'created_at', type: 'DATETIME', default: 'CURRENT_TIMESTAMP' };
export const UPDATED_AT: Column = { name: 'updated_at', type: 'DATETIME', default: 'CURRENT_TIMESTAMP' };
export const NOVEL_PARENT = { column: 'novel_id', table: 'novels' } as const;

export const text = (name: string, more: Partial<Column> = {}): Column => ({ name, type: 'TEXT', ...more });
export const integer = (name: string, more: Partial<Column> = {}): Column => ({ name, type: 'INTEGER', ...more });
/** A JSON text column with a default ('{}' or '[]'). */
export const json = (name: string, empty: '{}' | '[]', more: Partial<Column> = {}): Column =>
  text(name, { default: `'${empty}'`, ...more });

/**
 * A table of one novel's rows: id, novel_id, the given columns, both
 * timestamps, then the columns added later; deleting the novel deletes them.
 */
export function novelTable<Name extends string>(name: Name, columns: Column[], added: Column[] = []): TableSpec<Name> {
  return {
    name,
    columns: [ID, NOVEL_ID, ...columns, CREATED_AT, UPDATED_AT, ...added.map((c) => ({ ...c, added: true }))],
    parent: NOVEL_PARENT,
  };
}

/** secondary_novels of the saga tables, added to each by a migration. */
const SECONDARY_NOVELS: Column = json('secondary_novels', '[]', { added: true });

/** A table of one novel's rows whose rows can belong to further novels of its saga (secondary_novels). */
export const sagaTable = <Name extends string>(name: Name, columns: Column[]) => ({
  ...novelTable(name, columns, [SECONDARY_NOVELS]),
  saga: true as const,
});
