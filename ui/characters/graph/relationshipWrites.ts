// Where a relationship change is stored: the current character's entries go
// back to the sheet (stored with its save), any other owner's row is
// rewritten at once.

import {
  rewriteMetadata,
  type MetadataChange,
  type MetadataObject,
  type MetadataTableName,
} from '../../data/tables/metadataRows';
import { parseNodeId, type EntityNodeId } from './relationshipModel';

/** The owner's table by kind: a fixed map, so a stored id never names a table. */
export const ENTITY_TABLES: Readonly<Record<string, MetadataTableName>> = {
  character: 'characters',
  location: 'locations',
  item: 'items',
  faction: 'factions',
};

export const ownerTable = (kind: string): MetadataTableName =>
  Object.hasOwn(ENTITY_TABLES, kind) ? (ENTITY_TABLES[kind] as MetadataTableName) : 'characters';

export interface SheetOwner {
  /** The character being edited; absent for a record not stored yet. */
  id: number | null | undefined;
  /** Its latest metadata, with the changes already handed back. */
  metadata: () => MetadataObject | undefined;
  /** Hands a replacement metadata object to the sheet. */
  update?: (metadata: MetadataObject) => void;
}

export type ChangeOutcome = 'sheet' | 'stored' | 'unchanged';

/** Applies the change to the owner's entries; rejects when another owner's row cannot be rewritten. */
export async function changeRelationships(
  ownerNode: EntityNodeId,
  sheet: SheetOwner,
  change: MetadataChange,
): Promise<ChangeOutcome> {
  const { kind, id } = parseNodeId(ownerNode);
  const current = sheet.metadata();
  if (kind === 'character' && id === sheet.id && sheet.update && current) {
    const next = change({ ...current });
    if (!next) return 'unchanged';
    sheet.update(next);
    return 'sheet';
  }
  if (!Number.isInteger(id)) throw new Error(`no owner in ${ownerNode}`);
  return (await rewriteMetadata(ownerTable(kind), id, change)) ? 'stored' : 'unchanged';
}
