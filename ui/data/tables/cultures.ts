// Cultures of the world encyclopedia (saga-scoped).
import type { Culture } from '../types';
import { mockStorage } from '../mockStorage';
import { selectRowNames, type RowName } from './everyRow';
import { sagaRows } from './sagaRows';
import { novelTable, SECONDARY_NOVELS, text } from './columns';

export const CULTURES = novelTable(
  'cultures',
  [
    text('name', { notNull: true }),
    text('type'),
    text('description'),
    text('traditions'),
    text('beliefs'),
    text('image'),
    text('metadata'),
  ],
  [SECONDARY_NOVELS],
);

export const selectCultureOptions = (): Promise<RowName[]> => selectRowNames(CULTURES, mockStorage.getAllCultures);
export const CULTURES_ROWS = sagaRows<Culture>(CULTURES, () => ({
  getAll: mockStorage.getAllCultures,
  save: mockStorage.saveCulture,
  update: mockStorage.updateCulture,
  remove: mockStorage.deleteCulture,
}));
