// Cultures of the world encyclopedia (saga-scoped).
import type { Culture } from '../types';
import { mockStorage } from '../mockStorage';
import { selectRowNames, type RowName } from './everyRow';
import { sagaRows } from './sagaRows';
import { CULTURES } from './worldTables';

export const selectCultureOptions = (): Promise<RowName[]> => selectRowNames(CULTURES, mockStorage.getAllCultures);
export const CULTURES_ROWS = sagaRows<Culture>(CULTURES, () => ({
  getAll: mockStorage.getAllCultures,
  save: mockStorage.saveCulture,
  update: mockStorage.updateCulture,
  remove: mockStorage.deleteCulture,
}));
