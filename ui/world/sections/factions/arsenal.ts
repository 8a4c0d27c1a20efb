// Which items belong to a faction: items keep their factions in their own
// metadata (properties.faction_ids, read and changed by data/tables/itemProperties).
// A link or unlink reads the item's row again and changes only that list, so
// what the sheet, the inventory or another link wrote meanwhile stays.

import { metadataObject, rewriteMetadata, type MetadataObject } from '../../../data/tables/metadataRows';
import { withFaction, withoutFaction } from '../../../data/tables/itemProperties';
import type { Item, Location } from '../../../data/types';

function readable(metadata: unknown): MetadataObject | null {
  try {
    return metadataObject(metadata);
  } catch {
    return null;
  }
}

export const linkItem = (itemId: number, factionId: number) =>
  rewriteMetadata('items', itemId, (metadata) => withFaction(metadata, factionId));

export const unlinkItem = (itemId: number, factionId: number) =>
  rewriteMetadata('items', itemId, (metadata) => withoutFaction(metadata, factionId));

/** Items whose name or type holds the text (any case); an item without a type matches by name only. */
export function matchingItems<T extends Pick<Item, 'name' | 'type'>>(items: readonly T[], text: string): T[] {
  const needle = text.toLowerCase();
  return items.filter(
    (item) => (item.name ?? '').toLowerCase().includes(needle) || (item.type ?? '').toLowerCase().includes(needle),
  );
}

/** Locations whose ruler (society.faction_id) is the faction; a metadata that does not read rules nothing. */
export function ruledBy<T extends Pick<Location, 'metadata'>>(locations: readonly T[], factionId: number): T[] {
  return locations.filter((location) => {
    const society = readable(location.metadata)?.society;
    return !!society && typeof society === 'object' && (society as Record<string, unknown>).faction_id === factionId;
  });
}
