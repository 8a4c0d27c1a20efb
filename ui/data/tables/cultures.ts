// Cultures of the world encyclopedia (saga-scoped).
import { mockStorage } from '../mockStorage';
import type { Culture } from '../types';
import { selectEveryRow } from './everyRow';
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

export const selectAllCultures = (): Promise<Culture[]> =>
  selectEveryRow<Culture>(CULTURES, mockStorage.getAllCultures);
