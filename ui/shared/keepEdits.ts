// A form that goes on being edited while its save runs: when the stored
// record comes back, what the author changed meanwhile must stay on screen.

import { isRecord } from '../data/jsonColumns';

type Plain = Record<string, unknown>;

const isPlain = (value: unknown): value is Plain =>
  isRecord(value) && Object.getPrototypeOf(value) === Object.prototype;

const same = (a: unknown, b: unknown): boolean => a === b || JSON.stringify(a) === JSON.stringify(b);

/**
 * The form after a new record arrived. base is what the form was read from,
 * mine the form as it stands, theirs the record now stored. Whatever differs
 * between mine and base (the author's edits, also those made while the save
 * ran) is kept; everything else is read from theirs. Plain objects are merged
 * key by key, so an edit of one field never holds back a stored change of a
 * neighbouring one; lists and other values are taken whole.
 */
export function keepEdits<T>(base: T, mine: T, theirs: T): T {
  if (same(mine, base)) return theirs;
  if (!isPlain(base) || !isPlain(mine) || !isPlain(theirs)) return mine;
  const merged: Plain = {};
  for (const key of new Set([...Object.keys(mine), ...Object.keys(theirs)])) {
    const value = keepEdits(base[key], mine[key], theirs[key]);
    if (value !== undefined) merged[key] = value;
  }
  return merged as T;
}

/** Whether the form changed since it was handed to a save (compared by value). */
export const editedSince = (sent: unknown, now: unknown): boolean => !same(sent, now);

const sentTo = new WeakMap<object, object>();

/**
 * Marks the record a save handed back with the record the form sent to that
 * save, so the form can tell its own later edits from what the store changed
 * (a default filled in, an id given).
 */
export function answering<T extends object>(stored: T, sent: object): T {
  sentTo.set(stored, sent);
  return stored;
}

/** The record the form sent to the save that handed this one back; undefined for any other record. */
export const sentBefore = (record: object): object | undefined => sentTo.get(record);
