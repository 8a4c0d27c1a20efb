// Stored points in time: the database writes CURRENT_TIMESTAMP texts (UTC,
// "2025-03-07 10:00:00", no zone mark); the fallback store writes ISO 8601.

const DATABASE_TIME = /^(\d{4}-\d\d-\d\d) (\d\d:\d\d:\d\d(?:\.\d+)?)$/;

/**
 * A stored timestamp as milliseconds: the database's UTC text or an ISO 8601
 * text. Missing or unreadable times count as the earliest possible.
 */
export function pointInTime(text: string | null | undefined): number {
  if (!text) return Number.NEGATIVE_INFINITY;
  const database = DATABASE_TIME.exec(text);
  const ms = Date.parse(database ? `${database[1]}T${database[2]}Z` : text);
  return Number.isNaN(ms) ? Number.NEGATIVE_INFINITY : ms;
}
