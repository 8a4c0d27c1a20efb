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
  // The reads do not depend on each other: sent together they cost the time of one, not of seven
  // one after another. The streak is checked (and reset when it has lapsed) after them.
  const [novels, characters, locationNames, chapterTotals, characterCount, locationCount, stored] = await Promise.all([
    selectLatestNovels(LATEST_NOVELS),
    selectRecentCharacters(RECENT_CHARACTERS),
    selectLocationNames(SUGGESTION_LOCATIONS),
    selectChapterTotals(),
    countCharacters(),
    countLocations(),
    selectSettings(),
  ]);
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
