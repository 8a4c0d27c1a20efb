// The tables of the world encyclopedia, described as data: each one's
// columns, and where a backup and the fallback store keep its rows.

import { integer, json, NOVEL_ID, NOVEL_PARENT, novelTable, sagaTable, TEXT_ID, text, type TableSpec } from './columns';

export const LOCATIONS = {
  ...sagaTable('locations', [
    text('name', { notNull: true }),
    text('type'),
    text('description'),
    text('image'),
    integer('parent_id'),
    text('metadata'),
  ]),
  backup: 'locations',
  fallbackPrefix: 'locations_',
} as const;

export const ITEMS = {
  ...sagaTable('items', [
    text('name', { notNull: true }),
    text('type'),
    text('description'),
    text('image'),
    text('rarity'),
    integer('parent_id'),
    text('parent_type'),
    text('metadata'),
  ]),
  backup: 'items',
  fallbackPrefix: 'items_',
} as const;

export const FACTIONS = {
  ...sagaTable('factions', [
    text('name', { notNull: true }),
    text('type'),
    text('description'),
    text('image'),
    text('motto'),
    integer('parent_id'),
    text('parent_type'),
    text('metadata'),
  ]),
  backup: 'factions',
  fallbackPrefix: 'factions_',
} as const;

export const MAGIC_SYSTEMS = {
  ...sagaTable('magic_systems', [
    text('name', { notNull: true }),
    text('type'),
    text('description'),
    text('power_source'),
    text('rules'),
    text('image'),
    text('metadata'),
  ]),
  backup: 'magic_systems',
  fallbackPrefix: 'magic_',
} as const;

export const CULTURES = {
  ...sagaTable('cultures', [
    text('name', { notNull: true }),
    text('type'),
    text('description'),
    text('traditions'),
    text('beliefs'),
    text('image'),
    text('metadata'),
  ]),
  backup: 'cultures',
  fallbackPrefix: 'cultures_',
} as const;

export const TIMELINE_EVENTS = {
  ...sagaTable('timeline_events', [
    text('title', { notNull: true }),
    text('event_date'),
    text('type'),
    text('description'),
    text('metadata'),
    text('image'),
  ]),
  backup: 'timeline_events',
  fallbackPrefix: 'timeline_',
} as const;

export const BESTIARY_FLORA = {
  ...sagaTable('bestiary_flora', [
    text('name', { notNull: true }),
    text('species_type'),
    text('description'),
    text('habitat'),
    text('metadata'),
    text('image'),
  ]),
  backup: 'bestiary',
  fallbackPrefix: 'bestiary_',
} as const;

export const TIMELINES = novelTable('timelines', [
  text('title', { notNull: true }),
  text('description'),
  json('metadata', '{}'),
]);

export const WORLD_RELATIONSHIPS = {
  name: 'world_relationships',
  columns: [TEXT_ID, NOVEL_ID, text('source'), text('target'), text('label')],
  parent: NOVEL_PARENT,
} as const satisfies TableSpec;
