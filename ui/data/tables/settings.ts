// The settings table: the one row (id 1) of the author's preferences.

import type { SqlConnection } from '../connection';
import { mockStorage, type StoredSettings } from '../mockStorage';
import { withStore } from '../store';
import type { UserSettings } from '../types';

/** The settings row as stored (the fallback store's object outside the host); null when missing. */
export function selectSettings(): Promise<Partial<UserSettings> | null> {
  return withStore<Partial<UserSettings> | null>(
    async (db) => (await db.select<UserSettings>('SELECT * FROM settings WHERE id = 1'))[0] ?? null,
    () => mockStorage.getSettings() as Partial<UserSettings>,
  );
}

/** The profile and assistant columns the settings page saves, as stored (socials and keys as JSON text). */
export interface ProfileColumns {
  name: string;
  alias: string;
  avatar: string | null;
  socials: string;
  ai_enabled: number;
  ai_provider: string;
  ai_metadata: string;
}

/**
 * The settings page's save: inside the host the seven profile and assistant
 * columns (theme, goal and streak stay as they are); outside it the object
 * local is merged into the fallback store's settings.
 */
export function updateProfileSettings(columns: ProfileColumns, local: StoredSettings): Promise<void> {
  return withStore(
    async (db) => {
      await db.execute(
        'UPDATE settings SET name = $1, alias = $2, avatar = $3, socials = $4, ai_enabled = $5, ai_provider = $6, ' +
          'ai_metadata = $7, updated_at = CURRENT_TIMESTAMP WHERE id = 1',
        [
          columns.name,
          columns.alias,
          columns.avatar,
          columns.socials,
          columns.ai_enabled,
          columns.ai_provider,
          columns.ai_metadata,
        ],
      );
    },
    () => {
      mockStorage.updateSettings(local);
    },
  );
}

/** The stored theme id; the theme is kept in the database only (null outside the host). */
export function selectTheme(): Promise<string | null> {
  return withStore(
    async (db) =>
      (await db.select<{ theme: string | null }>('SELECT theme FROM settings WHERE id = 1'))[0]?.theme ?? null,
    () => null,
  );
}

export function updateTheme(id: string): Promise<void> {
  return withStore(
    async (db) => {
      await db.execute('UPDATE settings SET theme = $1 WHERE id = 1', [id]);
    },
    () => undefined,
  );
}

// Statements of the writing statistics on the settings row; they run inside
// the operations of writingStats.ts, on its connection.

export type StreakRow = { streak: number | null; last_write_date: string | null };

export async function selectStreak(db: SqlConnection): Promise<StreakRow | undefined> {
  return (await db.select<StreakRow>('SELECT streak, last_write_date FROM settings WHERE id = 1'))[0];
}

export async function resetStreak(db: SqlConnection): Promise<void> {
  await db.execute('UPDATE settings SET streak = 0 WHERE id = 1');
}

/** Sets the streak and the day only while last_write_date still holds previous; true when it did. */
export async function extendStreak(db: SqlConnection, streak: number, today: string, previous: string | null) {
  const { rowsAffected } = await db.execute(
    'UPDATE settings SET streak = $1, last_write_date = $2 WHERE id = 1 AND last_write_date IS $3',
    [streak, today, previous],
  );
  return rowsAffected > 0;
}

export async function setDailyGoal(db: SqlConnection, goal: number): Promise<void> {
  await db.execute('UPDATE settings SET daily_goal = $1 WHERE id = 1', [goal]);
}
