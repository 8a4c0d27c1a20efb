// Names of picture files and folders. Parts that come from outside (novel ids,
// record ids, words passed by callers) are reduced to safe characters before
// they become part of a path, and every file gets a time stamp that no other
// picture of this page load has had.

const UNSAFE = /[^A-Za-z0-9_-]/g;

/** The value as a path segment of letters, digits, "_" and "-" only (never empty, never ".."). */
export function safeSegment(value: string | number): string {
  return String(value).replace(UNSAFE, '_') || '_';
}

let lastStamp = 0;

/** The current time in milliseconds, moved past the previous stamp when the clock has not advanced. */
export function nextStamp(): number {
  lastStamp = Math.max(Date.now(), lastStamp + 1);
  return lastStamp;
}
