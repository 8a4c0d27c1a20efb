import type { Item } from '../../../data/types';
import type { SheetContext } from '../../pattern';
import { patchInGroup } from '../../../sheets';
import type { ItemMetadata } from './itemMetadata';

export type ItemContext = SheetContext<Item, ItemMetadata>;

/** Sets one group of the metadata, keeping the group's other keys. */
export const patchGroup = <K extends 'properties' | 'lore' | 'technical'>(
  context: ItemContext,
  group: K,
  patch: Partial<ItemMetadata[K]>,
) => patchInGroup<ItemMetadata, K>(context, group, patch);
