// Items and artefacts of the world encyclopedia (saga-scoped).
import { integer, novelTable, SECONDARY_NOVELS, text } from './columns';

export const ITEMS = novelTable(
  'items',
  [
    text('name', { notNull: true }),
    text('type'),
    text('description'),
    text('image'),
    text('rarity'),
    integer('parent_id'),
    text('parent_type'),
    text('metadata'),
  ],
  [SECONDARY_NOVELS],
);
