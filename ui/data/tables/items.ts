// Items and artefacts of the world encyclopedia (saga-scoped).
import { mockStorage } from '../mockStorage';
import type { Item } from '../types';
import { selectEveryRow } from './everyRow';
import { sagaRows } from './sagaRows';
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

export const selectAllItems = (): Promise<Item[]> => selectEveryRow<Item>(ITEMS, mockStorage.getAllItems);
export const ITEMS_ROWS = sagaRows<Item>(ITEMS, () => ({
  getAll: mockStorage.getAllItems,
  save: mockStorage.saveItem,
  update: mockStorage.updateItem,
  remove: mockStorage.deleteItem,
}));
