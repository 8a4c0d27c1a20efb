import { logFailure } from './failure';

export type SafeParseOptions = {
  /**
   * The value may hold secrets (the writing-assistant keys in ai_metadata, or a
   * stored settings object that carries them): on a parse failure neither the
   * value nor the parser's message (which quotes the value) reaches the console.
   */
  secret?: boolean;
  /**
   * Text that does not parse gives the fallback without a word to the console:
   * for readers that go over many rows to draw them (cards, lists), where a row
   * written by hand simply shows empty.
   */
  quiet?: boolean;
};

/**
 * Reads a JSON column: a falsy value gives the fallback, an object or array is
 * returned as it is, anything else is parsed; text that does not parse is
 * logged and gives the fallback.
 */
export function safeParse<T>(value: unknown, fallback: T, options: SafeParseOptions = {}): T {
  if (!value) return fallback;
  if (typeof value === 'object') return value as T;
  try {
    return JSON.parse(String(value)) as T;
  } catch (error) {
    if (options.quiet) return fallback;
    if (options.secret) {
      logFailure('Error parsing JSON:', error instanceof Error ? error.name : 'parse error');
      logFailure('Data:', '[hidden]');
    } else {
      logFailure('Error parsing JSON:', error);
      logFailure('Data:', value);
    }
    return fallback;
  }
}
