// The tables of the novels and their writing, described as data: each one's
// columns, and where a backup and the fallback store keep its rows.

import {
  CREATED_AT,
  ID,
  integer,
  json,
  NOVEL_ID,
  NOVEL_PARENT,
  novelTable,
  sagaTable,
  TEXT_ID,
  text,
  UPDATED_AT,
  type TableSpec,
} from './columns';

export const NOVELS = {
  name: 'novels',
  backup: 'novels',
  columns: [
    ID,
    text('title', { notNull: true }),
    text('description'),
    text('image'),
    text('categories'),
    text('tags'),
    text('saga'),
    text('status', { default: "'active'" }),
    json('metadata', '{}'),
    CREATED_AT,
    UPDATED_AT,
    json('plotting_data', '{}', { added: true }),
    text('language', { default: "'es-MX'", added: true }),
  ],
} as const satisfies TableSpec;

export const CHAPTERS = {
  ...novelTable(
    'chapters',
    [
      text('title'),
      text('content'),
      text('summary'),
      text('objective'),
      text('location'),
      text('characters'),
      integer('order_index'),
      integer('word_count', { default: '0' }),
      text('status', { default: "'draft'" }),
      json('metadata', '{}'),
    ],
    [text('plotting_color', { default: "'#ec4899'" }), text('arc_name'), integer('tension_level', { default: '1' })],
  ),
  backup: 'chapters',
  fallbackPrefix: 'chapters_',
} as const;

export const CHARACTERS = {
  ...sagaTable('characters', [
    text('name', { notNull: true }),
    text('description'),
    text('image'),
    text('role'),
    text('status', { default: "'active'" }),
    text('biography'),
    text('metadata'),
  ]),
  // The dashboard's recent characters and a version's "Sincronizado" date read it.
  stampsChanges: true,
  backup: 'characters',
  fallbackPrefix: 'characters_',
} as const;

export const SETTINGS = {
  name: 'settings',
  backup: 'settings',
  columns: [
    integer('id', { primaryKey: true, default: '1' }),
    text('name', { default: "'Escritor Anónimo'" }),
    text('alias', { default: "'@autor'" }),
    text('avatar'),
    json('socials', '{}'),
    text('theme', { default: "'dark'" }),
    integer('daily_goal', { default: '1000' }),
    integer('streak', { default: '0' }),
    text('last_write_date'),
    UPDATED_AT,
    integer('ai_enabled', { default: '0', added: true }),
    text('ai_provider', { default: "'openai'", added: true }),
    json('ai_metadata', '{}', { added: true }),
  ],
} as const satisfies TableSpec;

/** The row every first start writes; leaves an existing row as it is. */
export const SEED_SETTINGS =
  "INSERT OR IGNORE INTO settings (id, name, alias) VALUES (1, 'Escritor Anónimo', '@autor')";

export const WRITING_STATS = {
  name: 'writing_stats',
  backup: 'writing_stats',
  columns: [
    ID,
    text('date', { unique: true }),
    integer('words_count', { default: '0' }),
    integer('goal', { default: '1000' }),
  ],
} as const satisfies TableSpec;

export const NOTES = {
  ...novelTable('notes', [text('title'), text('content'), text('color', { default: "'yellow'" })]),
  backup: 'notes',
} as const;

export const CHAPTER_SNAPSHOTS = {
  name: 'chapter_snapshots',
  columns: [ID, integer('chapter_id'), text('content'), text('note'), CREATED_AT],
  parent: { column: 'chapter_id', table: 'chapters' },
} as const satisfies TableSpec;

export const PLOT_EDGES = {
  name: 'plot_edges',
  columns: [
    TEXT_ID,
    NOVEL_ID,
    text('source'),
    text('target'),
    text('label'),
    text('type', { default: "'smoothstep'" }),
    json('metadata', '{}'),
    text('style_type', { default: "'smoothstep'", added: true }),
    text('color', { default: "'#ec4899'", added: true }),
  ],
  parent: NOVEL_PARENT,
} as const satisfies TableSpec;

export const LEXICON = {
  name: 'lexicon',
  columns: [ID, NOVEL_ID, text('word', { notNull: true }), text('type', { default: "'fantasy'" }), CREATED_AT],
  // The unique (novel_id, word) pair already indexes the novel's words.
  parent: { ...NOVEL_PARENT, index: false },
  uniqueTogether: ['novel_id', 'word'],
} as const satisfies TableSpec;
