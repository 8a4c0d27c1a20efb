// Factions of the world encyclopedia (saga-scoped).
import type { Faction } from '../types';
import { mockStorage } from '../mockStorage';
import { selectRowNames, type RowName } from './everyRow';
import { sagaRows } from './sagaRows';
import { FACTIONS } from './worldTables';

export const selectFactionOptions = (): Promise<RowName[]> => selectRowNames(FACTIONS, mockStorage.getAllFactions);
export const FACTIONS_ROWS = sagaRows<Faction>(FACTIONS, () => ({
  getAll: mockStorage.getAllFactions,
  save: mockStorage.saveFaction,
  update: mockStorage.updateFaction,
  remove: mockStorage.deleteFaction,
}));
