// Creatures and plants of the world encyclopedia (saga-scoped).
import { novelTable, SECONDARY_NOVELS, text } from './columns';

export const BESTIARY_FLORA = novelTable(
  'bestiary_flora',
  [
    text('name', { notNull: true }),
    text('species_type'),
    text('description'),
    text('habitat'),
    text('metadata'),
    text('image'),
  ],
  [SECONDARY_NOVELS],
);
