// What one dashboard load reads: the latest novels and characters, the
// library's totals, the settings with the streak valid today, today's
// progress, and the suggestion built from them.

import { utcDay } from '../data/days';
import { selectChapterTotals } from '../data/tables/chapters';
import { countCharacters, selectRecentCharacters, type RecentCharacter } from '../data/tables/characters';
import { countLocations, selectLocationNames } from '../data/tables/locations';
import { selectLatestNovels } from '../data/tables/novels';
import { selectSettings } from '../data/tables/settings';
import { selectDayProgress, validateStreak } from '../data/tables/writingStats';
import type { Novel, UserSettings } from '../data/types';
import { pickSuggestion, type WritingSuggestion } from './suggestion';

export const LATEST_NOVELS = 3;
export const RECENT_CHARACTERS = 4;
const SUGGESTION_LOCATIONS = 2;
export const DEFAULT_GOAL = 1000;

export interface DashboardTotals {
  words: number;
  characters: number;
  locations: number;
  chapters: number;
}

export interface DashboardData {
  novels: Novel[];
  characters: RecentCharacter[];
  totals: DashboardTotals;
  progress: { words: number; goal: number };
  /** The settings row with its streak as valid today; null when no row was read. */
  settings: Partial<UserSettings> | null;
  suggestion: WritingSuggestion | null;
}

export const EMPTY_TOTALS: DashboardTotals = { words: 0, characters: 0, locations: 0, chapters: 0 };

const whole = (value: unknown): number => (typeof value === 'number' && Number.isFinite(value) ? value : 0);

export async function loadDashboard(random: () => number = Math.random): Promise<DashboardData> {
  const novels = await selectLatestNovels(LATEST_NOVELS);
  const characters = await selectRecentCharacters(RECENT_CHARACTERS);
  const locationNames = await selectLocationNames(SUGGESTION_LOCATIONS);
  const chapterTotals = await selectChapterTotals();
  const characterCount = await countCharacters();
  const locationCount = await countLocations();
  const stored = await selectSettings();
  const streak = await validateStreak();
  const settings = stored ? { ...stored, streak } : null;

  const settingsGoal = whole(settings?.daily_goal) || DEFAULT_GOAL;
  const today = await selectDayProgress(utcDay());
  const progress = today
    ? { words: whole(today.words), goal: whole(today.goal) || settingsGoal }
    : { words: 0, goal: settingsGoal };

  const words = whole(chapterTotals.words);
  return {
    novels,
    characters,
    totals: {
      words,
      characters: whole(characterCount),
      locations: whole(locationCount),
      // Chapters without a single word written do not count as progress yet.
      chapters: words > 0 ? whole(chapterTotals.count) : 0,
    },
    progress,
    settings,
    suggestion: pickSuggestion({ novels, characters, locations: locationNames.map((name) => ({ name })) }, random()),
  };
}
