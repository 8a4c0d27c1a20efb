// Small readings shared by the sections' cards and sheets.

import { isRecord, readObject } from '../../data/jsonColumns';

/** A metadata column as a card reads it: text or object; anything unreadable is an empty object, quietly. */
export const cardMetadata = (value: unknown): Record<string, unknown> => readObject(value, { quiet: true });

/** A group of a metadata object (an object, else empty). */
export function group(metadata: Record<string, unknown>, key: string): Record<string, unknown> {
  const value = metadata[key];
  return isRecord(value) ? value : {};
}

/** A text of a group, empty when it is not a text. */
export const textOf = (value: unknown): string => (typeof value === 'string' ? value : '');

/** Ids of a list of linked records (numbers only). */
export const idsOf = (value: unknown): number[] =>
  Array.isArray(value) ? value.filter((id): id is number => typeof id === 'number') : [];
