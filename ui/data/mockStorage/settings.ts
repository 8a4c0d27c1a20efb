// Settings and writing statistics in the fallback store.

import { extendedStreak, streakLapsed, utcDay } from '../days';
import type { UserSettings } from '../types';
import { isRecord } from '../jsonColumns';
import type { GoalCheckResult } from '../tables/writingStats';
import { nowIso, readList, readValue, writeValue } from './records';

export const SETTINGS = 'user_settings';
export const STATS = 'writing_stats';

/**
 * Settings as the fallback store keeps them: returned as stored, so any field
 * may be missing; the assistant switch, provider and keys are kept as the
 * settings page passes them.
 */
export type StoredSettings = Partial<Omit<UserSettings, 'ai_enabled'>> & {
  ai_enabled?: number | boolean;
  [field: string]: unknown;
};

export interface DailyEntry {
  date: string;
  words_count: number;
  goal: number;
}

export const DEFAULT_SETTINGS: StoredSettings = {
  name: 'Escritor Anónimo',
  alias: '@autor',
  avatar: null,
  socials: { twitter: '', instagram: '', web: '' },
  theme: 'dark',
  daily_goal: 1000,
  streak: 0,
  last_write_date: null,
};

function getSettings(): StoredSettings {
  // The stored object may carry the assistant keys as typed: never log it.
  const stored = readValue<unknown>(SETTINGS, null, { secret: true });
  if (isRecord(stored)) return stored as StoredSettings;
  return structuredClone(DEFAULT_SETTINGS);
}

function updateSettings(patch: StoredSettings): StoredSettings {
  const settings = { ...getSettings(), ...patch, updated_at: nowIso() };
  writeValue(SETTINGS, settings);
  return settings;
}

const getDailyStats = (): DailyEntry[] => readList<DailyEntry>(STATS);
const todayEntry = (stats: DailyEntry[]) => stats.find((entry) => entry.date === utcDay());
const goalOf = (settings: StoredSettings) => settings.daily_goal || 1000;

export const settingsMethods = {
  getSettings,
  updateSettings,
  getDailyStats,

  /** Adds words to today's entry, creating it with the goal in force. */
  updateDailyWriting(words: number): { todayWords: number } {
    const stats = getDailyStats();
    const settings = getSettings();
    let entry = todayEntry(stats);
    if (entry) entry.words_count = (entry.words_count || 0) + words;
    else stats.push((entry = { date: utcDay(), words_count: words, goal: goalOf(settings) }));
    writeValue(STATS, stats);
    updateSettings({ last_write_date: settings.last_write_date });
    return { todayWords: entry.words_count };
  },

  validateStreak(): number {
    const settings = getSettings();
    if (streakLapsed(settings.last_write_date)) {
      updateSettings({ streak: 0 });
      return 0;
    }
    return settings.streak ?? 0;
  },

  checkGoalReached(): GoalCheckResult {
    const entry = todayEntry(getDailyStats());
    const settings = getSettings();
    const today = utcDay();
    if (entry && entry.words_count >= entry.goal && settings.last_write_date !== today) {
      const streak = extendedStreak(settings.streak, settings.last_write_date);
      updateSettings({ streak, last_write_date: today });
      return { reached: true, streak };
    }
    return { reached: false, streak: settings.streak ?? 0 };
  },

  /** Sets the daily goal; today's entry, when there is one, takes the new goal. */
  updateDailyGoal(goal: number): void {
    updateSettings({ daily_goal: goal });
    const stats = getDailyStats();
    const entry = todayEntry(stats);
    if (!entry) return;
    entry.goal = goal;
    writeValue(STATS, stats);
  },
};
