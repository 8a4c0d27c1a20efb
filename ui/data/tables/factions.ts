// Factions of the world encyclopedia (saga-scoped).
import type { Faction } from '../types';
import { mockStorage } from '../mockStorage';
import { selectRowNames, type RowName } from './everyRow';
import { sagaRows } from './sagaRows';
import { integer, novelTable, SECONDARY_NOVELS, text } from './columns';

export const FACTIONS = novelTable(
  'factions',
  [
    text('name', { notNull: true }),
    text('type'),
    text('description'),
    text('image'),
    text('motto'),
    integer('parent_id'),
    text('parent_type'),
    text('metadata'),
  ],
  [SECONDARY_NOVELS],
);

export const selectFactionOptions = (): Promise<RowName[]> => selectRowNames(FACTIONS, mockStorage.getAllFactions);
export const FACTIONS_ROWS = sagaRows<Faction>(FACTIONS, () => ({
  getAll: mockStorage.getAllFactions,
  save: mockStorage.saveFaction,
  update: mockStorage.updateFaction,
  remove: mockStorage.deleteFaction,
}));
