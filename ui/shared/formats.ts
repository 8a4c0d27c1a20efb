import { pointInTime } from './timestamps';

/** A stored timestamp as a date in the web view's locale; empty when it cannot be read. */
export function localDate(text: string | null | undefined): string {
  const ms = pointInTime(text);
  return Number.isFinite(ms) ? new Date(ms).toLocaleDateString() : '';
}

/** A count in the locale's digit grouping. */
export const grouped = (value: number): string => value.toLocaleString();
