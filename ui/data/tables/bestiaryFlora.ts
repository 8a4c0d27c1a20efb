// Creatures and plants of the world encyclopedia (saga-scoped).
import { mockStorage } from '../mockStorage';
import type { BestiaryEntry } from '../types';
import { sagaRows } from './sagaRows';
import { BESTIARY_FLORA } from './worldTables';

export const BESTIARY_FLORA_ROWS = sagaRows<BestiaryEntry>(BESTIARY_FLORA, () => ({
  getAll: mockStorage.getAllBestiary,
  save: mockStorage.saveBestiaryEntry,
  update: mockStorage.updateBestiaryEntry,
  remove: mockStorage.deleteBestiaryEntry,
}));
