// Items and artefacts of the world encyclopedia (saga-scoped).
import { mockStorage } from '../mockStorage';
import type { Item } from '../types';
import { selectEveryRow } from './everyRow';
import { sagaRows } from './sagaRows';
import { ITEMS } from './worldTables';

export const selectAllItems = (): Promise<Item[]> => selectEveryRow<Item>(ITEMS, mockStorage.getAllItems);
export const ITEMS_ROWS = sagaRows<Item>(ITEMS, () => ({
  getAll: mockStorage.getAllItems,
  save: mockStorage.saveItem,
  update: mockStorage.updateItem,
  remove: mockStorage.deleteItem,
}));
