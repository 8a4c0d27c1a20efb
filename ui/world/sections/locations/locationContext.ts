// What the location sheet's tabs work with, and the one way they change a
// group of the metadata.

import type { Location } from '../../../data/types';
import type { SheetContext } from '../../pattern/types';
import type { LocationMetadata } from './locationModel';

export type LocationContext = SheetContext<Location, LocationMetadata>;

type Group = 'geography' | 'society' | 'lore' | 'technical';

/** Sets some keys of one metadata group, keeping the others. */
export function patchGroup<G extends Group>(
  context: Pick<LocationContext, 'setMetadata'>,
  group: G,
  patch: Partial<LocationMetadata[G]>,
): void {
  context.setMetadata((metadata) => ({ ...metadata, [group]: { ...metadata[group], ...patch } }));
}
