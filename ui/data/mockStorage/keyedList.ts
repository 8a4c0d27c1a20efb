// A list of records kept under one key per owner (prefix + owner id), such as
// the chapters of a novel under chapters_ + novel id.

import { readList, removeEntry, savedRecord, updateEntry, upsert, writeValue, type StoredRecord } from './records';

export interface KeyedListOptions {
  /** Field holding the owner's id. */
  owner: 'novel_id' | 'chapter_id';
  /** Defaults a save gives to fields the caller leaves out. */
  defaults?: Record<string, unknown>;
  /** Whether a save stores metadata as JSON text. */
  metadata?: boolean;
}

export function keyedList<T extends StoredRecord>(prefix: string, options: KeyedListOptions) {
  const key = (ownerId: number) => `${prefix}${ownerId}`;
  return {
    get: (ownerId: number): T[] => readList<T>(key(ownerId)),

    /** Upserts by id (a new id when absent) with the owner's id set. */
    save(ownerId: number, input: Partial<T>): T {
      const list = readList<T>(key(ownerId));
      const stored = list.find((entry) => entry.id === input.id);
      const fixed = { [options.owner]: ownerId } as Partial<T>;
      const record = savedRecord<T>(prefix, input, {
        stored,
        fixed,
        defaults: options.defaults,
        metadataAsText: options.metadata,
      });
      writeValue(key(ownerId), upsert(list, record));
      return record;
    },

    /** Merges the patch into the entry; null when the id is absent. */
    update: (ownerId: number, id: number, patch: Partial<T>): T | null => updateEntry<T>(key(ownerId), id, patch),

    remove: (ownerId: number, id: number): void => removeEntry(key(ownerId), id),
  };
}
