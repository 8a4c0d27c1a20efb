// The locations of the world encyclopedia (saga-scoped).
import type { Location } from '../types';
import { mockStorage } from '../mockStorage';
import { selectRowNames, type RowName } from './everyRow';
import { sagaRows } from './sagaRows';
import { withStore } from '../store';
import { LOCATIONS } from './worldTables';

export const selectLocationOptions = (): Promise<RowName[]> => selectRowNames(LOCATIONS, mockStorage.getAllLocations);
export const LOCATIONS_ROWS = sagaRows<Location>(LOCATIONS, () => ({
  getAll: mockStorage.getAllLocations,
  save: mockStorage.saveLocation,
  update: mockStorage.updateLocation,
  remove: mockStorage.deleteLocation,
}));

/** The names of the first locations in stored order; never their pictures. */
export function selectLocationNames(limit: number): Promise<string[]> {
  return withStore(
    async (db) =>
      (await db.select<{ name: string }>('SELECT name FROM locations LIMIT $1', [limit])).map((row) => row.name),
    () =>
      mockStorage
        .getAllLocations()
        .slice(0, limit)
        .map((location) => location.name),
  );
}

export function countLocations(): Promise<number> {
  return withStore(
    async (db) => (await db.select<{ total: number }>('SELECT COUNT(*) as total FROM locations'))[0]?.total ?? 0,
    () => mockStorage.getAllLocations().length,
  );
}
