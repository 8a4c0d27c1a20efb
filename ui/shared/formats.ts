// Dates and numbers as the pages show them: Spanish, whatever the system's locale.

import { pointInTime } from './timestamps';

/** The language of the interface's dates and numbers. */
export const INTERFACE_LOCALE = 'es-MX';

/**
 * A formatter made when first used: making one loads its share of the language data (dates
 * above all), which stays in memory for good, and most pages show no date at all.
 */
export function onFirstUse<T>(make: () => T): () => T {
  let made: T | undefined;
  return () => (made ??= make());
}

const DATE = onFirstUse(
  () => new Intl.DateTimeFormat(INTERFACE_LOCALE, { day: '2-digit', month: '2-digit', year: 'numeric' }),
);
const DATE_TIME = onFirstUse(
  () =>
    new Intl.DateTimeFormat(INTERFACE_LOCALE, {
      day: '2-digit',
      month: '2-digit',
      year: 'numeric',
      hour: '2-digit',
      minute: '2-digit',
      hourCycle: 'h23',
    }),
);
const COUNT = onFirstUse(() => new Intl.NumberFormat(INTERFACE_LOCALE));

const formatted = (format: () => Intl.DateTimeFormat, text: string | null | undefined) => {
  const ms = pointInTime(text);
  return Number.isFinite(ms) ? format().format(ms) : '';
};

/** A stored timestamp as a local date (day/month/year); empty when it cannot be read. */
export const localDate = (text: string | null | undefined): string => formatted(DATE, text);

/** A stored timestamp as a local date and time (day/month/year, hours:minutes); empty when it cannot be read. */
export const localDateTime = (text: string | null | undefined): string => formatted(DATE_TIME, text);

const CLOCK = onFirstUse(
  () => new Intl.DateTimeFormat(INTERFACE_LOCALE, { hour: '2-digit', minute: '2-digit', hourCycle: 'h23' }),
);

/** A moment's local time of day (hours:minutes). */
export const clockTime = (moment: Date | number): string => CLOCK().format(moment);

/** A count with the digit grouping of the interface's language. */
export const grouped = (value: number): string => COUNT().format(value);

/** A count followed by its noun, singular for exactly one ("1 Conexión", "2 Conexiones"). */
export const counted = (value: number, singular: string, plural: string): string =>
  `${value} ${value === 1 ? singular : plural}`;
