// The writing_stats table, and the rules on it: words written per day, the
// daily goal and the streak of days on which the goal was reached. Days are
// UTC days (utcDay).

import { extendedStreak, streakLapsed, utcDay } from '../days';
import { mockStorage } from '../mockStorage';
import { withStore } from '../store';
import { extendStreak, resetStreak, selectStreak, setDailyGoal } from './settings';

export { utcDay };

export interface GoalCheckResult {
  reached: boolean;
  streak: number;
}

/** Adds words to today's count (one upsert, so overlapping calls both count); nothing for 0 or fewer. */
export async function trackWritingActivity(words: number): Promise<void> {
  if (!(words > 0)) return;
  await withStore<unknown>(
    (db) =>
      db.execute(
        'INSERT INTO writing_stats (date, words_count, goal) ' +
          'VALUES ($1, $2, COALESCE((SELECT NULLIF(daily_goal, 0) FROM settings WHERE id = 1), 1000)) ' +
          'ON CONFLICT(date) DO UPDATE SET words_count = words_count + excluded.words_count',
        [utcDay(), words],
      ),
    () => mockStorage.updateDailyWriting(words),
  );
}

/** The streak valid today; a streak whose goal was last reached before yesterday is reset to 0. */
export function validateStreak(): Promise<number> {
  return withStore(
    async (db) => {
      const row = await selectStreak(db);
      if (!row) return 0;
      if (streakLapsed(row.last_write_date)) {
        await resetStreak(db);
        return 0;
      }
      return row.streak ?? 0;
    },
    () => mockStorage.validateStreak(),
  );
}

/**
 * Whether today's goal has just been reached. Only the one call that first
 * counts the day reports reached: the streak update applies only while
 * last_write_date still holds the value it was computed from.
 */
export function checkGoalReached(): Promise<GoalCheckResult> {
  return withStore(
    async (db) => {
      const today = utcDay();
      const [day] = await db.select<{ words_count: number; goal: number }>(
        'SELECT words_count, goal FROM writing_stats WHERE date = $1',
        [today],
      );
      if (day && day.words_count >= day.goal) {
        const settings = await selectStreak(db);
        if (settings && settings.last_write_date !== today) {
          const streak = extendedStreak(settings.streak, settings.last_write_date);
          if (await extendStreak(db, streak, today, settings.last_write_date)) return { reached: true, streak };
        }
      }
      return { reached: false, streak: (await selectStreak(db))?.streak ?? 0 };
    },
    () => mockStorage.checkGoalReached(),
  );
}

/** Sets the daily goal; today's row carries the goal in force from now on. */
export function updateDailyGoal(goal: number): Promise<void> {
  return withStore(
    async (db) => {
      await setDailyGoal(db, goal);
      await db.execute(
        'INSERT INTO writing_stats (date, goal, words_count) VALUES ($1, $2, 0) ON CONFLICT(date) DO UPDATE SET goal = $2',
        [utcDay(), goal],
      );
    },
    () => mockStorage.updateDailyGoal(goal),
  );
}

/**
 * The day's words and goal as stored; null when the day has no row. The
 * fallback store's entry carries no goal of its own (goal null): the goal in
 * force is the settings' one.
 */
export interface DayProgress {
  words: number;
  goal: number | null;
}

export function selectDayProgress(day: string): Promise<DayProgress | null> {
  return withStore<DayProgress | null>(
    async (db) => {
      const [row] = await db.select<{ words_count: number; goal: number }>(
        'SELECT words_count, goal FROM writing_stats WHERE date = $1',
        [day],
      );
      return row ? { words: row.words_count, goal: row.goal } : null;
    },
    () => {
      const entry = mockStorage.getDailyStats().find((stat) => stat.date === day);
      return { words: entry?.words_count ?? 0, goal: null };
    },
  );
}
