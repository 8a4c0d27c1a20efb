// Small readings shared by the sections' cards and sheets.

/** A metadata column as a card reads it: text or object; anything unreadable is an empty object. */
export function cardMetadata(value: unknown): Record<string, unknown> {
  if (value && typeof value === 'object' && !Array.isArray(value)) return value as Record<string, unknown>;
  if (typeof value !== 'string' || value === '') return {};
  try {
    const parsed: unknown = JSON.parse(value);
    return parsed && typeof parsed === 'object' && !Array.isArray(parsed) ? (parsed as Record<string, unknown>) : {};
  } catch {
    return {};
  }
}

/** A group of a metadata object (an object, else empty). */
export function group(metadata: Record<string, unknown>, key: string): Record<string, unknown> {
  const value = metadata[key];
  return value && typeof value === 'object' && !Array.isArray(value) ? (value as Record<string, unknown>) : {};
}

/** A text of a group, empty when it is not a text. */
export const textOf = (value: unknown): string => (typeof value === 'string' ? value : '');

/** Ids of a list of linked records (numbers only). */
export const idsOf = (value: unknown): number[] =>
  Array.isArray(value) ? value.filter((id): id is number => typeof id === 'number') : [];
