// Named timelines of a novel.
import { json, novelTable, text } from './columns';

export const TIMELINES = novelTable('timelines', [
  text('title', { notNull: true }),
  text('description'),
  json('metadata', '{}'),
]);
