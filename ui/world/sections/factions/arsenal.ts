// Which items belong to a faction: items keep their factions in their own
// metadata (properties.faction_ids). A link or unlink reads the item's row
// again and changes only that list, so what the sheet, the inventory or
// another link wrote meanwhile stays.

import { metadataObject, rewriteMetadata, type MetadataObject } from '../../../data/tables/metadataRows';
import type { Item, Location } from '../../../data/types';

type Properties = Record<string, unknown>;

const propertiesOf = (metadata: MetadataObject): Properties =>
  metadata.properties !== null && typeof metadata.properties === 'object' && !Array.isArray(metadata.properties)
    ? (metadata.properties as Properties)
    : {};

const factionIds = (properties: Properties): unknown[] =>
  Array.isArray(properties.faction_ids) ? properties.faction_ids : [];

function readable(metadata: unknown): MetadataObject | null {
  try {
    return metadataObject(metadata);
  } catch {
    return null;
  }
}

/** Whether the item is in the faction's arsenal; an item whose metadata does not read is in none. */
export function inArsenal(item: Pick<Item, 'metadata'>, factionId: number): boolean {
  const metadata = readable(item.metadata);
  return !!metadata && factionIds(propertiesOf(metadata)).includes(factionId);
}

/** The metadata with the faction added to the item's factions; null when it is there already. */
export function withFaction(metadata: MetadataObject, factionId: number): MetadataObject | null {
  const properties = propertiesOf(metadata);
  const ids = factionIds(properties);
  if (ids.includes(factionId)) return null;
  return { ...metadata, properties: { ...properties, faction_ids: [...ids, factionId] } };
}

/** The metadata without the faction among the item's factions. */
export function withoutFaction(metadata: MetadataObject, factionId: number): MetadataObject {
  const properties = propertiesOf(metadata);
  return {
    ...metadata,
    properties: { ...properties, faction_ids: factionIds(properties).filter((id) => id !== factionId) },
  };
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
