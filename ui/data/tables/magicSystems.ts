// Magic systems of the world encyclopedia (saga-scoped).
import type { MagicSystem } from '../types';
import { mockStorage } from '../mockStorage';
import { selectRowNames, type RowName } from './everyRow';
import { sagaRows } from './sagaRows';
import { MAGIC_SYSTEMS } from './worldTables';

export const selectMagicSystemOptions = (): Promise<RowName[]> =>
  selectRowNames(MAGIC_SYSTEMS, mockStorage.getAllMagicSystems);
export const MAGIC_SYSTEMS_ROWS = sagaRows<MagicSystem>(MAGIC_SYSTEMS, () => ({
  getAll: mockStorage.getAllMagicSystems,
  save: mockStorage.saveMagicSystem,
  update: mockStorage.updateMagicSystem,
  remove: mockStorage.deleteMagicSystem,
}));
