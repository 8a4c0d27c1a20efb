// The locations of the world encyclopedia (saga-scoped).
import { mockStorage } from '../mockStorage';
import type { Location } from '../types';
import { selectEveryRow } from './everyRow';
import { sagaRows } from './sagaRows';
import { integer, novelTable, SECONDARY_NOVELS, text } from './columns';

export const LOCATIONS = novelTable(
  'locations',
  [
    text('name', { notNull: true }),
    text('type'),
    text('description'),
    text('image'),
    integer('parent_id'),
    text('metadata'),
  ],
  [SECONDARY_NOVELS],
);

export const selectAllLocations = (): Promise<Location[]> =>
  selectEveryRow<Location>(LOCATIONS, mockStorage.getAllLocations);
export const LOCATIONS_ROWS = sagaRows<Location>(LOCATIONS, () => ({
  getAll: mockStorage.getAllLocations,
  save: mockStorage.saveLocation,
  update: mockStorage.updateLocation,
  remove: mockStorage.deleteLocation,
}));
