// The properties group of an item's metadata (metadata.properties): who owns
// the item (owner_id for a unique item, owner_ids for the others) and which
// factions hold it in their arsenal (faction_ids). Each change touches its own
// field only; the character sheet's inventory and the faction's arsenal both
// write through here, so they read the group alike.

import type { Item } from '../types';
import { isRecord } from '../jsonColumns';
import { metadataObject, type MetadataObject } from './metadataRows';

type Properties = Record<string, unknown>;

/** The properties group; anything but a plain object (an array, a text) reads as empty. */
const propertiesOf = (metadata: MetadataObject): Properties =>
  isRecord(metadata.properties) ? metadata.properties : {};

const idList = (properties: Properties, key: 'owner_ids' | 'faction_ids'): unknown[] =>
  Array.isArray(properties[key]) ? properties[key] : [];

const withProperties = (metadata: MetadataObject, properties: Properties): MetadataObject => ({
  ...metadata,
  properties,
});

/** The item's properties, or null when its metadata does not read. */
function readProperties(item: Pick<Item, 'metadata'>): Properties | null {
  try {
    return propertiesOf(metadataObject(item.metadata));
  } catch {
    return null;
  }
}

/** Whether the character owns the item; an item whose metadata does not read is owned by nobody. */
export function ownsItem(item: Pick<Item, 'metadata'>, characterId: number): boolean {
  const properties = readProperties(item);
  return !!properties && (properties.owner_id === characterId || idList(properties, 'owner_ids').includes(characterId));
}

/**
 * The character becomes an owner: of a unique item the only one, of any
 * other one more (once). Null when it already is.
 */
export function withOwner(metadata: MetadataObject, characterId: number): MetadataObject | null {
  const properties = propertiesOf(metadata);
  if (properties.is_unique === true) {
    return properties.owner_id === characterId
      ? null
      : withProperties(metadata, { ...properties, owner_id: characterId });
  }
  const owners = idList(properties, 'owner_ids');
  if (owners.includes(characterId)) return null;
  return withProperties(metadata, { ...properties, owner_ids: [...owners, characterId] });
}

/** The character stops owning the item. Null when it did not own it (a unique item owned by another stays so). */
export function withoutOwner(metadata: MetadataObject, characterId: number): MetadataObject | null {
  const properties = propertiesOf(metadata);
  if (properties.is_unique === true) {
    return properties.owner_id === characterId ? withProperties(metadata, { ...properties, owner_id: null }) : null;
  }
  const owners = idList(properties, 'owner_ids');
  if (!owners.includes(characterId)) return null;
  return withProperties(metadata, { ...properties, owner_ids: owners.filter((id) => id !== characterId) });
}

/** Whether the item is in the faction's arsenal; an item whose metadata does not read is in none. */
export function inArsenal(item: Pick<Item, 'metadata'>, factionId: number): boolean {
  const properties = readProperties(item);
  return !!properties && idList(properties, 'faction_ids').includes(factionId);
}

/** The metadata with the faction added to the item's factions; null when it is there already. */
export function withFaction(metadata: MetadataObject, factionId: number): MetadataObject | null {
  const properties = propertiesOf(metadata);
  const ids = idList(properties, 'faction_ids');
  if (ids.includes(factionId)) return null;
  return withProperties(metadata, { ...properties, faction_ids: [...ids, factionId] });
}

/** The metadata without the faction among the item's factions. */
export function withoutFaction(metadata: MetadataObject, factionId: number): MetadataObject {
  const properties = propertiesOf(metadata);
  return withProperties(metadata, {
    ...properties,
    faction_ids: idList(properties, 'faction_ids').filter((id) => id !== factionId),
  });
}
