// How the dashboard shows the writing streak beside the greeting.

import { utcDay } from '../data/days';

export type StreakBadgeLook = 'hidden' | 'lit' | 'dimmed';

/**
 * Hidden without settings or with no streak; lit when today's goal is already
 * reached (last_write_date is today), dimmed for a streak still alive from yesterday.
 */
export function streakBadgeLook(
  settings: { streak?: number | null; last_write_date?: string | null } | null,
  today: string = utcDay(),
): StreakBadgeLook {
  if (!settings || !((settings.streak ?? 0) > 0)) return 'hidden';
  return settings.last_write_date === today ? 'lit' : 'dimmed';
}
