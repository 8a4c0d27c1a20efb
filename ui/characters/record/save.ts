// What a sheet hands back to the page that stores the row.

import type { NovelIdList } from '../../data/types';
import type { CharacterMetadata, CharacterRecord } from './metadata';

export const NAME_REQUIRED = 'El personaje debe tener un nombre.';

/** The row to store: every field of the record, with the saga list and the metadata as JSON text. */
export interface CharacterToSave extends CharacterRecord {
  name: string;
  metadata: string;
  secondary_novels: string;
}

/** The row to store, or null when the name is empty once trimmed. */
export function characterToSave(
  record: CharacterRecord,
  metadata: CharacterMetadata,
  sagaList: NovelIdList,
): CharacterToSave | null {
  const name = typeof record.name === 'string' ? record.name : '';
  if (name.trim() === '') return null;
  const { secondary_novels: _ownColumn, ...stored } = metadata;
  return { ...record, name, secondary_novels: JSON.stringify(sagaList), metadata: JSON.stringify(stored) };
}
