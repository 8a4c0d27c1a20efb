// Readers of JSON columns: the database holds JSON text, the fallback store
// may hold the value itself. Anything unreadable, or of the wrong kind, reads
// as the empty value of the column's kind.

import { safeParse, type SafeParseOptions } from './safeParse';

/** Whether the value is a plain object: not null, not a list. */
export const isRecord = (value: unknown): value is Record<string, unknown> =>
  !!value && typeof value === 'object' && !Array.isArray(value);

/** A list column (categories, tags, a cast, secondary_novels). */
export function readList<T = unknown>(value: unknown): T[] {
  const list = safeParse<unknown>(value, []);
  return Array.isArray(list) ? (list as T[]) : [];
}

/**
 * A list of texts (categories, tags). A number or a yes/no reads as its text; anything else in
 * the list (an object or a nested list written by hand or by another program) is left out, so
 * a page never has to draw it.
 */
export const readTextList = (value: unknown): string[] =>
  readList(value).flatMap((entry) =>
    typeof entry === 'string'
      ? [entry]
      : typeof entry === 'number' || typeof entry === 'boolean'
        ? [String(entry)]
        : [],
  );

/** A list of ids (a chapter's cast, secondary_novels). */
export const readIdList = (value: unknown): number[] => readList<number>(value);

/** An object column (metadata, plotting_data, socials); with quiet, text that does not parse is not logged. */
export function readObject<T extends object = Record<string, unknown>>(
  value: unknown,
  options: Pick<SafeParseOptions, 'quiet'> = {},
): T {
  const parsed = safeParse<unknown>(value, {}, options);
  return (isRecord(parsed) ? parsed : {}) as T;
}
