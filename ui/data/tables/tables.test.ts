import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { SqlConnection } from '../connection';
import { initSchema } from '../schema';
import { installBridge, removeBridge } from '../testing/fakeHost';
import { sqliteHost, type SqliteHost } from '../testing/sqliteHost';
import { createTableStatement, PER_NOVEL_SPECS, RECORD_SPECS, SAGA_TABLES, TABLES, type TableName } from './layout';

// The definitions every table was created with before its columns became data,
// word for word: a database laid out by an older version and one laid out now
// must not differ.
const CREATED_WITH: Record<TableName, string[]> = {
  novels: [
    'id INTEGER PRIMARY KEY AUTOINCREMENT',
    'title TEXT NOT NULL',
    'description TEXT',
    'image TEXT',
    'categories TEXT',
    'tags TEXT',
    'saga TEXT',
    "status TEXT DEFAULT 'active'",
    "metadata TEXT DEFAULT '{}'",
    'created_at DATETIME DEFAULT CURRENT_TIMESTAMP',
    'updated_at DATETIME DEFAULT CURRENT_TIMESTAMP',
  ],
  chapters: [
    'id INTEGER PRIMARY KEY AUTOINCREMENT',
    'novel_id INTEGER',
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
    'created_at DATETIME DEFAULT CURRENT_TIMESTAMP',
    'updated_at DATETIME DEFAULT CURRENT_TIMESTAMP',
    'FOREIGN KEY (novel_id) REFERENCES novels(id) ON DELETE CASCADE',
  ],
  characters: [
    'id INTEGER PRIMARY KEY AUTOINCREMENT',
    'novel_id INTEGER',
    'name TEXT NOT NULL',
    'description TEXT',
    'image TEXT',
    'role TEXT',
    "status TEXT DEFAULT 'active'",
    'biography TEXT',
    'metadata TEXT',
    'created_at DATETIME DEFAULT CURRENT_TIMESTAMP',
    'updated_at DATETIME DEFAULT CURRENT_TIMESTAMP',
    'FOREIGN KEY (novel_id) REFERENCES novels(id) ON DELETE CASCADE',
  ],
  settings: [
    'id INTEGER PRIMARY KEY DEFAULT 1',
    "name TEXT DEFAULT 'Escritor Anónimo'",
    "alias TEXT DEFAULT '@autor'",
    'avatar TEXT',
    "socials TEXT DEFAULT '{}'",
    "theme TEXT DEFAULT 'dark'",
    'daily_goal INTEGER DEFAULT 1000',
    'streak INTEGER DEFAULT 0',
    'last_write_date TEXT',
    'updated_at DATETIME DEFAULT CURRENT_TIMESTAMP',
  ],
  writing_stats: [
    'id INTEGER PRIMARY KEY AUTOINCREMENT',
    'date TEXT UNIQUE',
    'words_count INTEGER DEFAULT 0',
    'goal INTEGER DEFAULT 1000',
  ],
  locations: [
    'id INTEGER PRIMARY KEY AUTOINCREMENT',
    'novel_id INTEGER',
    'name TEXT NOT NULL',
    'type TEXT',
    'description TEXT',
    'image TEXT',
    'parent_id INTEGER',
    'metadata TEXT',
    'created_at DATETIME DEFAULT CURRENT_TIMESTAMP',
    'updated_at DATETIME DEFAULT CURRENT_TIMESTAMP',
    'FOREIGN KEY (novel_id) REFERENCES novels(id) ON DELETE CASCADE',
  ],
  items: [
    'id INTEGER PRIMARY KEY AUTOINCREMENT',
    'novel_id INTEGER',
    'name TEXT NOT NULL',
    'type TEXT',
    'description TEXT',
    'image TEXT',
    'rarity TEXT',
    'parent_id INTEGER',
    'parent_type TEXT',
    'metadata TEXT',
    'created_at DATETIME DEFAULT CURRENT_TIMESTAMP',
    'updated_at DATETIME DEFAULT CURRENT_TIMESTAMP',
    'FOREIGN KEY (novel_id) REFERENCES novels(id) ON DELETE CASCADE',
  ],
  factions: [
    'id INTEGER PRIMARY KEY AUTOINCREMENT',
    'novel_id INTEGER',
    'name TEXT NOT NULL',
    'type TEXT',
    'description TEXT',
    'image TEXT',
    'motto TEXT',
    'parent_id INTEGER',
    'parent_type TEXT',
    'metadata TEXT',
    'created_at DATETIME DEFAULT CURRENT_TIMESTAMP',
    'updated_at DATETIME DEFAULT CURRENT_TIMESTAMP',
    'FOREIGN KEY (novel_id) REFERENCES novels(id) ON DELETE CASCADE',
  ],
  magic_systems: [
    'id INTEGER PRIMARY KEY AUTOINCREMENT',
    'novel_id INTEGER',
    'name TEXT NOT NULL',
    'type TEXT',
    'description TEXT',
    'power_source TEXT',
    'rules TEXT',
    'image TEXT',
    'metadata TEXT',
    'created_at DATETIME DEFAULT CURRENT_TIMESTAMP',
    'updated_at DATETIME DEFAULT CURRENT_TIMESTAMP',
    'FOREIGN KEY (novel_id) REFERENCES novels(id) ON DELETE CASCADE',
  ],
  cultures: [
    'id INTEGER PRIMARY KEY AUTOINCREMENT',
    'novel_id INTEGER',
    'name TEXT NOT NULL',
    'type TEXT',
    'description TEXT',
    'traditions TEXT',
    'beliefs TEXT',
    'image TEXT',
    'metadata TEXT',
    'created_at DATETIME DEFAULT CURRENT_TIMESTAMP',
    'updated_at DATETIME DEFAULT CURRENT_TIMESTAMP',
    'FOREIGN KEY (novel_id) REFERENCES novels(id) ON DELETE CASCADE',
  ],
  timeline_events: [
    'id INTEGER PRIMARY KEY AUTOINCREMENT',
    'novel_id INTEGER',
    'title TEXT NOT NULL',
    'event_date TEXT',
    'type TEXT',
    'description TEXT',
    'metadata TEXT',
    'image TEXT',
    'created_at DATETIME DEFAULT CURRENT_TIMESTAMP',
    'updated_at DATETIME DEFAULT CURRENT_TIMESTAMP',
    'FOREIGN KEY (novel_id) REFERENCES novels(id) ON DELETE CASCADE',
  ],
  bestiary_flora: [
    'id INTEGER PRIMARY KEY AUTOINCREMENT',
    'novel_id INTEGER',
    'name TEXT NOT NULL',
    'species_type TEXT',
    'description TEXT',
    'habitat TEXT',
    'metadata TEXT',
    'image TEXT',
    'created_at DATETIME DEFAULT CURRENT_TIMESTAMP',
    'updated_at DATETIME DEFAULT CURRENT_TIMESTAMP',
    'FOREIGN KEY (novel_id) REFERENCES novels(id) ON DELETE CASCADE',
  ],
  notes: [
    'id INTEGER PRIMARY KEY AUTOINCREMENT',
    'novel_id INTEGER',
    'title TEXT',
    'content TEXT',
    "color TEXT DEFAULT 'yellow'",
    'created_at DATETIME DEFAULT CURRENT_TIMESTAMP',
    'updated_at DATETIME DEFAULT CURRENT_TIMESTAMP',
    'FOREIGN KEY (novel_id) REFERENCES novels(id) ON DELETE CASCADE',
  ],
  chapter_snapshots: [
    'id INTEGER PRIMARY KEY AUTOINCREMENT',
    'chapter_id INTEGER',
    'content TEXT',
    'note TEXT',
    'created_at DATETIME DEFAULT CURRENT_TIMESTAMP',
    'FOREIGN KEY (chapter_id) REFERENCES chapters(id) ON DELETE CASCADE',
  ],
  timelines: [
    'id INTEGER PRIMARY KEY AUTOINCREMENT',
    'novel_id INTEGER',
    'title TEXT NOT NULL',
    'description TEXT',
    "metadata TEXT DEFAULT '{}'",
    'created_at DATETIME DEFAULT CURRENT_TIMESTAMP',
    'updated_at DATETIME DEFAULT CURRENT_TIMESTAMP',
    'FOREIGN KEY (novel_id) REFERENCES novels(id) ON DELETE CASCADE',
  ],
  plot_edges: [
    'id TEXT PRIMARY KEY',
    'novel_id INTEGER',
    'source TEXT',
    'target TEXT',
    'label TEXT',
    "type TEXT DEFAULT 'smoothstep'",
    "metadata TEXT DEFAULT '{}'",
    'FOREIGN KEY (novel_id) REFERENCES novels(id) ON DELETE CASCADE',
  ],
  lexicon: [
    'id INTEGER PRIMARY KEY AUTOINCREMENT',
    'novel_id INTEGER',
    'word TEXT NOT NULL',
    "type TEXT DEFAULT 'fantasy'",
    'created_at DATETIME DEFAULT CURRENT_TIMESTAMP',
    'FOREIGN KEY (novel_id) REFERENCES novels(id) ON DELETE CASCADE',
    'UNIQUE(novel_id, word)',
  ],
  world_relationships: [
    'id TEXT PRIMARY KEY',
    'novel_id INTEGER',
    'source TEXT',
    'target TEXT',
    'label TEXT',
    'FOREIGN KEY (novel_id) REFERENCES novels(id) ON DELETE CASCADE',
  ],
};

const created = (table: string, definitions: string[]) =>
  `CREATE TABLE IF NOT EXISTS ${table} (\n  ${definitions.join(',\n  ')}\n)`;

describe('tables described as data', () => {
  it.each(Object.entries(CREATED_WITH))('%s is created with the same statement as before', (table, definitions) => {
    expect(createTableStatement(table as TableName)).toBe(created(table, definitions));
  });

  it('covers the 18 tables', () => {
    expect(TABLES.map((table) => table.name).sort()).toEqual(Object.keys(CREATED_WITH).sort());
  });

  // Backups and the fallback store's keys written by earlier versions name the tables this way.
  it('give the lists that stored files rely on, in their order', () => {
    expect({
      saga: SAGA_TABLES,
      backup: RECORD_SPECS.map(({ backup, name }) => `${backup}:${name}`),
      fallback: PER_NOVEL_SPECS.map(({ fallbackPrefix, name }) => `${fallbackPrefix}:${name}`),
    }).toEqual({
      saga: [
        'characters',
        'locations',
        'items',
        'factions',
        'magic_systems',
        'cultures',
        'timeline_events',
        'bestiary_flora',
      ],
      backup: [
        'novels:novels',
        'chapters:chapters',
        'characters:characters',
        'locations:locations',
        'items:items',
        'factions:factions',
        'magic_systems:magic_systems',
        'cultures:cultures',
        'timeline_events:timeline_events',
        'bestiary:bestiary_flora',
        'settings:settings',
        'writing_stats:writing_stats',
        'notes:notes',
      ],
      fallback: [
        'chapters_:chapters',
        'characters_:characters',
        'locations_:locations',
        'items_:items',
        'factions_:factions',
        'magic_:magic_systems',
        'cultures_:cultures',
        'timeline_:timeline_events',
        'bestiary_:bestiary_flora',
      ],
    });
  });
});

describe('the column lists', () => {
  let host: SqliteHost;
  beforeEach(() => {
    host = sqliteHost();
    vi.spyOn(console, 'error').mockImplementation(() => {});
  });
  afterEach(() => {
    host.dispose();
    removeBridge();
    vi.restoreAllMocks();
  });

  it('name every column of a freshly laid out database, in its order, with its type, default and key', async () => {
    installBridge(host.handler);
    await initSchema(await SqlConnection.load('sqlite:quillmere.db'));
    for (const table of TABLES) {
      const stored = host.sql(`SELECT name, type, "notnull", dflt_value, pk FROM pragma_table_info('${table.name}')`);
      const described = table.columns.map((column) => ({
        name: column.name,
        type: column.type,
        notnull: column.notNull ? 1 : 0,
        dflt_value: column.default ?? null,
        pk: column.primaryKey ? 1 : 0,
      }));
      expect({ table: table.name, columns: stored }).toEqual({ table: table.name, columns: described });
    }
  });
});
