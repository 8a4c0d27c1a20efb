// Primitives of the local-storage fallback store: every value is JSON text
// under a fixed key, and every write rewrites the whole value of one key.

import { safeParse, type SafeParseOptions } from '../safeParse';

export type StoredRecord = { id: number; created_at?: string; updated_at?: string };

export const nowIso = (): string => new Date().toISOString();

export function readValue<T>(key: string, fallback: T, options?: SafeParseOptions): T {
  return safeParse<T>(localStorage.getItem(key), fallback, options);
}

/** The list under key; missing, broken or non-list text reads as empty. */
export function readList<T>(key: string): T[] {
  const value = readValue<unknown>(key, []);
  return Array.isArray(value) ? (value as T[]) : [];
}

export function writeValue(key: string, value: unknown): void {
  localStorage.setItem(key, JSON.stringify(value));
}

const lastIds = new Map<string, number>();

function highestStoredId(kind: string): number {
  let highest = 0;
  for (let i = 0; i < localStorage.length; i++) {
    const key = localStorage.key(i);
    if (key === null || !key.startsWith(kind)) continue;
    for (const record of readList<{ id?: unknown }>(key)) {
      if (typeof record?.id === 'number' && record.id > highest) highest = record.id;
    }
  }
  return highest;
}

/**
 * A new id for a record of one kind (a key, or a key prefix such as
 * "chapters_"): the current time in milliseconds, moved past every id of that
 * kind already stored or handed out, so two records made in the same
 * millisecond still get different ids.
 */
export function newId(kind: string): number {
  const last = lastIds.get(kind) ?? highestStoredId(kind);
  const id = Math.max(Date.now(), last + 1);
  lastIds.set(kind, id);
  return id;
}

/** metadata is kept as JSON text: text stays as it is, any other value (absent as {}) is serialised. */
export function metadataText(value: unknown): string {
  return typeof value === 'string' ? value : JSON.stringify(value ?? {});
}

/** Replaces the entry with the record's id, or appends the record. */
export function upsert<T extends { id: unknown }>(list: T[], record: T): T[] {
  const index = list.findIndex((entry) => entry.id === record.id);
  if (index < 0) return [...list, record];
  const next = [...list];
  next[index] = record;
  return next;
}

/** The record overlaid by the patch, with updated_at now. */
export function merged<T>(record: T, patch: Partial<T>): T {
  return { ...record, ...patch, updated_at: nowIso() };
}

/** Merges the patch into the entry of the list under key; null when the id is absent. */
export function updateEntry<T extends { id: unknown }>(key: string, id: unknown, patch: Partial<T>): T | null {
  const list = readList<T>(key);
  const entry = list.find((candidate) => candidate.id === id);
  if (!entry) return null;
  const record = merged(entry, patch);
  writeValue(key, upsert(list, record));
  return record;
}

/** Writes the list under key back without the entry of that id. */
export function removeEntry(key: string, id: unknown): void {
  writeValue(
    key,
    readList<{ id: unknown }>(key).filter((entry) => entry.id !== id),
  );
}

/** Fields of defaults that the record leaves undefined take the default. */
export function withDefaults<T extends object>(record: T, defaults: Record<string, unknown>): T {
  const filled = { ...record } as Record<string, unknown>;
  for (const [field, value] of Object.entries(defaults)) {
    if (filled[field] === undefined) filled[field] = value;
  }
  return filled as T;
}

export interface SaveRules<T> {
  /** The entry the save replaces, if any: its created_at is kept. */
  stored?: Partial<T>;
  /** Fields the store sets whatever the caller gave (the owner's id). */
  fixed: Partial<T>;
  /** Values of fields the caller leaves out. */
  defaults?: Record<string, unknown>;
  /** Store metadata as JSON text. */
  metadataAsText?: boolean;
}

/**
 * The record to store for a save: the given fields with the defaults, the id
 * kept or new, created_at kept (from the stored entry, else the given record)
 * or now, updated_at now and, when asked, metadata as text.
 */
export function savedRecord<T extends StoredRecord>(kind: string, input: Partial<T>, rules: SaveRules<T>): T {
  const now = nowIso();
  const record: Record<string, unknown> = {
    ...withDefaults(input, rules.defaults ?? {}),
    ...rules.fixed,
    id: input.id ?? newId(kind),
    created_at: rules.stored?.created_at ?? input.created_at ?? now,
    updated_at: now,
  };
  if (rules.metadataAsText) record.metadata = metadataText(record.metadata);
  return record as T;
}
