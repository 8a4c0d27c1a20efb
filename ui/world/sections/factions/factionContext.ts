import type { Faction } from '../../../data/types';
import type { SheetContext } from '../../pattern';
import { patchInGroup } from '../../../sheets';
import type { FactionMetadata } from './factionMetadata';

export type FactionContext = SheetContext<Faction, FactionMetadata>;

type Group = 'colors' | 'vitals' | 'structure' | 'power' | 'perception' | 'lore' | 'relations';

/** Sets fields of one group of the metadata, keeping the group's other fields. */
export const patchGroup = <K extends Group>(context: FactionContext, group: K, patch: Partial<FactionMetadata[K]>) =>
  patchInGroup<FactionMetadata, K>(context, group, patch);
