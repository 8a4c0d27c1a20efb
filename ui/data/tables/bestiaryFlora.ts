// Creatures and plants of the world encyclopedia (saga-scoped).
import { mockStorage } from '../mockStorage';
import type { BestiaryEntry } from '../types';
import { sagaRows } from './sagaRows';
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

export const BESTIARY_FLORA_ROWS = sagaRows<BestiaryEntry>(BESTIARY_FLORA, () => ({
  getAll: mockStorage.getAllBestiary,
  save: mockStorage.saveBestiaryEntry,
  update: mockStorage.updateBestiaryEntry,
  remove: mockStorage.deleteBestiaryEntry,
}));
