// Which items a character owns: items keep their owners in their own
// metadata (properties.owner_id for a unique item, properties.owner_ids for
// the others), and the sheet changes only those two fields.

import { metadataObject, type MetadataObject } from '../../data/tables/metadataRows';
import type { Item } from '../../data/types';

type Properties = { is_unique?: unknown; owner_id?: unknown; owner_ids?: unknown; [key: string]: unknown };

const propertiesOf = (metadata: MetadataObject): Properties =>
  metadata.properties !== null && typeof metadata.properties === 'object' ? (metadata.properties as Properties) : {};

const ownerIds = (properties: Properties): unknown[] =>
  Array.isArray(properties.owner_ids) ? properties.owner_ids : [];

/** The item's metadata as an object, or null when it does not parse. */
function readable(metadata: unknown): MetadataObject | null {
  try {
    return metadataObject(metadata);
  } catch {
    return null;
  }
}

/** Whether the character owns the item; an item whose metadata does not parse is owned by nobody. */
export function ownsItem(item: Pick<Item, 'metadata'>, characterId: number): boolean {
  const metadata = readable(item.metadata);
  if (!metadata) return false;
  const properties = propertiesOf(metadata);
  return properties.owner_id === characterId || ownerIds(properties).includes(characterId);
}

const withProperties = (metadata: MetadataObject, properties: Properties): MetadataObject => ({
  ...metadata,
  properties,
});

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
  const owners = ownerIds(properties);
  if (owners.includes(characterId)) return null;
  return withProperties(metadata, { ...properties, owner_ids: [...owners, characterId] });
}

/** The character stops owning the item. Null when it did not own it (a unique item owned by another stays so). */
export function withoutOwner(metadata: MetadataObject, characterId: number): MetadataObject | null {
  const properties = propertiesOf(metadata);
  if (properties.is_unique === true) {
    return properties.owner_id === characterId ? withProperties(metadata, { ...properties, owner_id: null }) : null;
  }
  const owners = ownerIds(properties);
  if (!owners.includes(characterId)) return null;
  return withProperties(metadata, { ...properties, owner_ids: owners.filter((id) => id !== characterId) });
}
