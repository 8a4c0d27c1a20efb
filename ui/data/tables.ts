// CREATE TABLE statements of the 18 tables, with the columns each table is
// created with. Columns that older databases lack are added by the start-up
// migrations in schema.ts, which also add them to freshly created tables.

const ID = 'id INTEGER PRIMARY KEY AUTOINCREMENT';
const NOVEL_ID = 'novel_id INTEGER';
const CREATED_AT = 'created_at DATETIME DEFAULT CURRENT_TIMESTAMP';
const UPDATED_AT = 'updated_at DATETIME DEFAULT CURRENT_TIMESTAMP';
const NOVEL_CASCADE = 'FOREIGN KEY (novel_id) REFERENCES novels(id) ON DELETE CASCADE';

function createTable(name: string, definitions: string[]): string {
  return `CREATE TABLE IF NOT EXISTS ${name} (\n  ${definitions.join(',\n  ')}\n)`;
}

/** A table of one novel: id, novel_id, the given columns, both timestamps, cascade on the novel. */
function novelTable(name: string, columns: string[]): string {
  return createTable(name, [ID, NOVEL_ID, ...columns, CREATED_AT, UPDATED_AT, NOVEL_CASCADE]);
}

export const CREATE = {
  novels: createTable('novels', [
    ID,
    'title TEXT NOT NULL',
    'description TEXT',
    'image TEXT',
    'categories TEXT',
    'tags TEXT',
    'saga TEXT',
    "status TEXT DEFAULT 'active'",
    "metadata TEXT DEFAULT '{}'",
    CREATED_AT,
    UPDATED_AT,
  ]),
  chapters: novelTable('chapters', [
    'title TEXT',
    'content TEXT',
    'summary TEXT',
    'objective TEXT',
    'location TEXT',
    'characters TEXT',
    'order_index INTEGER',
    'word_count INTEGER DEFAULT 0',
    "status TEXT DEFAULT 'draft'",
    "metadata TEXT DEFAULT '{}'",
  ]),
  characters: novelTable('characters', [
    'name TEXT NOT NULL',
    'description TEXT',
    'image TEXT',
    'role TEXT',
    "status TEXT DEFAULT 'active'",
    'biography TEXT',
    'metadata TEXT',
  ]),
  settings: createTable('settings', [
    'id INTEGER PRIMARY KEY DEFAULT 1',
    "name TEXT DEFAULT 'Escritor Anónimo'",
    "alias TEXT DEFAULT '@autor'",
    'avatar TEXT',
    "socials TEXT DEFAULT '{}'",
    "theme TEXT DEFAULT 'dark'",
    'daily_goal INTEGER DEFAULT 1000',
    'streak INTEGER DEFAULT 0',
    'last_write_date TEXT',
    UPDATED_AT,
  ]),
  writing_stats: createTable('writing_stats', [
    ID,
    'date TEXT UNIQUE',
    'words_count INTEGER DEFAULT 0',
    'goal INTEGER DEFAULT 1000',
  ]),
  locations: novelTable('locations', [
    'name TEXT NOT NULL',
    'type TEXT',
    'description TEXT',
    'image TEXT',
    'parent_id INTEGER',
    'metadata TEXT',
  ]),
  items: novelTable('items', [
    'name TEXT NOT NULL',
    'type TEXT',
    'description TEXT',
    'image TEXT',
    'rarity TEXT',
    'parent_id INTEGER',
    'parent_type TEXT',
    'metadata TEXT',
  ]),
  factions: novelTable('factions', [
    'name TEXT NOT NULL',
    'type TEXT',
    'description TEXT',
    'image TEXT',
    'motto TEXT',
    'parent_id INTEGER',
    'parent_type TEXT',
    'metadata TEXT',
  ]),
  magic_systems: novelTable('magic_systems', [
    'name TEXT NOT NULL',
    'type TEXT',
    'description TEXT',
    'power_source TEXT',
    'rules TEXT',
    'image TEXT',
    'metadata TEXT',
  ]),
  cultures: novelTable('cultures', [
    'name TEXT NOT NULL',
    'type TEXT',
    'description TEXT',
    'traditions TEXT',
    'beliefs TEXT',
    'image TEXT',
    'metadata TEXT',
  ]),
  timeline_events: novelTable('timeline_events', [
    'title TEXT NOT NULL',
    'event_date TEXT',
    'type TEXT',
    'description TEXT',
    'metadata TEXT',
    'image TEXT',
  ]),
  bestiary_flora: novelTable('bestiary_flora', [
    'name TEXT NOT NULL',
    'species_type TEXT',
    'description TEXT',
    'habitat TEXT',
    'metadata TEXT',
    'image TEXT',
  ]),
  notes: novelTable('notes', ['title TEXT', 'content TEXT', "color TEXT DEFAULT 'yellow'"]),
  chapter_snapshots: createTable('chapter_snapshots', [
    ID,
    'chapter_id INTEGER',
    'content TEXT',
    'note TEXT',
    CREATED_AT,
    'FOREIGN KEY (chapter_id) REFERENCES chapters(id) ON DELETE CASCADE',
  ]),
  timelines: novelTable('timelines', ['title TEXT NOT NULL', 'description TEXT', "metadata TEXT DEFAULT '{}'"]),
  plot_edges: createTable('plot_edges', [
    'id TEXT PRIMARY KEY',
    NOVEL_ID,
    'source TEXT',
    'target TEXT',
    'label TEXT',
    "type TEXT DEFAULT 'smoothstep'",
    "metadata TEXT DEFAULT '{}'",
    NOVEL_CASCADE,
  ]),
  lexicon: createTable('lexicon', [
    ID,
    NOVEL_ID,
    'word TEXT NOT NULL',
    "type TEXT DEFAULT 'fantasy'",
    CREATED_AT,
    NOVEL_CASCADE,
    'UNIQUE(novel_id, word)',
  ]),
  world_relationships: createTable('world_relationships', [
    'id TEXT PRIMARY KEY',
    NOVEL_ID,
    'source TEXT',
    'target TEXT',
    'label TEXT',
    NOVEL_CASCADE,
  ]),
} as const;

export type TableName = keyof typeof CREATE;

/** Child tables and the column that refers to their parent row; each gets an index on it. */
export const PARENT_COLUMNS: ReadonlyArray<readonly [TableName, string]> = [
  ['chapters', 'novel_id'],
  ['characters', 'novel_id'],
  ['locations', 'novel_id'],
  ['items', 'novel_id'],
  ['factions', 'novel_id'],
  ['magic_systems', 'novel_id'],
  ['cultures', 'novel_id'],
  ['timeline_events', 'novel_id'],
  ['bestiary_flora', 'novel_id'],
  ['notes', 'novel_id'],
  ['chapter_snapshots', 'chapter_id'],
  ['timelines', 'novel_id'],
  ['plot_edges', 'novel_id'],
  ['world_relationships', 'novel_id'],
];

/** The tables whose rows can belong to several novels of a saga (secondary_novels). */
export const SAGA_TABLES = [
  'characters',
  'locations',
  'items',
  'factions',
  'magic_systems',
  'cultures',
  'timeline_events',
  'bestiary_flora',
] as const satisfies readonly TableName[];

export type SagaTable = (typeof SAGA_TABLES)[number];
