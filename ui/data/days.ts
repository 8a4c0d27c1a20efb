// Calendar days of the writing statistics: UTC dates written year-month-day.

const DAY_MS = 86_400_000;

/**
 * The UTC day text of today, or of the UTC day offsetDays away from today
 * (utcDay(-1) is yesterday: today's UTC date minus one UTC day, whatever the
 * local zone and its daylight-saving changes).
 */
export function utcDay(offsetDays = 0): string {
  const now = Date.now();
  const startOfToday = now - (now % DAY_MS);
  return new Date(startOfToday + offsetDays * DAY_MS).toISOString().slice(0, 10);
}

/** Whether the streak has lapsed: the goal was last reached before yesterday. */
export function streakLapsed(lastWriteDate: string | null | undefined): boolean {
  return !!lastWriteDate && lastWriteDate !== utcDay() && lastWriteDate !== utcDay(-1);
}

/** The streak after today's goal is first reached: one more when yesterday's was reached, else 1. */
export function extendedStreak(streak: number | null | undefined, lastWriteDate: string | null | undefined): number {
  return lastWriteDate === utcDay(-1) ? (streak ?? 0) + 1 : 1;
}
