// Changes to an owner's relationship entries. Each returns the new metadata,
// or null when nothing is to be written.

import type { MetadataObject } from '../../data/tables/metadataRows';
import type { RelationshipEntry } from './relationshipModel';

const entriesOf = (metadata: MetadataObject): RelationshipEntry[] | null =>
  Array.isArray(metadata.relationships) ? (metadata.relationships as RelationshipEntry[]) : null;

/** Appends the entry, unless one with the same target and type is already there. */
export function withRelationship(metadata: MetadataObject, entry: RelationshipEntry): MetadataObject | null {
  const entries = entriesOf(metadata) ?? [];
  if (entries.some((stored) => stored.targetId === entry.targetId && stored.type === entry.type)) return null;
  return { ...metadata, relationships: [...entries, entry] };
}

/** The entry for target with the edited type takes the new type and description; its other fields stay. */
export function withEditedRelationship(
  metadata: MetadataObject,
  targetId: string,
  editedType: string,
  change: { type: string; description: string },
): MetadataObject | null {
  const entries = entriesOf(metadata);
  const index = entries?.findIndex((stored) => stored.targetId === targetId && stored.type === editedType) ?? -1;
  if (!entries || index < 0) return null;
  return {
    ...metadata,
    relationships: entries.map((stored, i) => (i === index ? { ...stored, ...change } : stored)),
  };
}

/** Every entry for target with that type removed. */
export function withoutRelationship(metadata: MetadataObject, targetId: string, type: string): MetadataObject | null {
  const entries = entriesOf(metadata);
  if (!entries) return null;
  const kept = entries.filter((stored) => !(stored.targetId === targetId && stored.type === type));
  return kept.length === entries.length ? null : { ...metadata, relationships: kept };
}
