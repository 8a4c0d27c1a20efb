import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type * as StorageModuleType from '../mockStorage';
import { installBridge, removeBridge } from '../testing/fakeHost';
import { sqliteHost, type SqliteHost } from '../testing/sqliteHost';
import type * as StatsModuleType from './writingStats';

const TODAY = '2025-03-07';
const YESTERDAY = '2025-03-06';

type Settings = { daily_goal?: number; streak?: number; last_write_date?: string | null };
type Day = { date: string; words_count: number; goal: number };

interface Branch {
  name: string;
  start(): Promise<void>;
  setSettings(fields: Settings): void;
  settings(): Settings;
  today(): Day | undefined;
  stop(): void;
}

type StatsModule = typeof StatsModuleType;
type StorageModule = typeof StorageModuleType;
let modules: { stats: StatsModule; storage: StorageModule };

async function loadModules() {
  vi.resetModules();
  modules = { stats: await import('./writingStats'), storage: await import('../mockStorage') };
}

const sqlText = (value: unknown) =>
  value === null ? 'NULL' : typeof value === 'string' ? `'${value}'` : String(value);

function databaseBranch(): Branch {
  let host: SqliteHost;
  return {
    name: 'with the database',
    async start() {
      host = sqliteHost();
      installBridge(host.handler);
      await loadModules();
    },
    setSettings(fields) {
      const sets = Object.entries(fields).map(([column, value]) => `${column} = ${sqlText(value)}`);
      host.sql(`UPDATE settings SET ${sets.join(', ')} WHERE id = 1`);
    },
    settings: () => host.sql<Settings>('SELECT daily_goal, streak, last_write_date FROM settings')[0] ?? {},
    today: () => host.sql<Day>(`SELECT date, words_count, goal FROM writing_stats WHERE date = '${TODAY}'`)[0],
    stop() {
      removeBridge();
      host.dispose();
    },
  };
}

function localBranch(): Branch {
  return {
    name: 'outside the host',
    async start() {
      localStorage.clear();
      await loadModules();
    },
    setSettings: (fields) => modules.storage.mockStorage.updateSettings(fields),
    settings: () => modules.storage.mockStorage.getSettings(),
    today: () => modules.storage.mockStorage.getDailyStats().find((day) => day.date === TODAY),
    stop: () => localStorage.clear(),
  };
}

describe.each([databaseBranch(), localBranch()])('writing activity $name', (branch) => {
  beforeEach(async () => {
    vi.useFakeTimers({ toFake: ['Date'] });
    vi.setSystemTime(new Date(`${TODAY}T12:00:00Z`));
    await branch.start();
    // The database opens on first use; open it before arranging its rows.
    await modules.stats.validateStreak();
  });
  afterEach(() => {
    branch.stop();
    vi.useRealTimers();
  });

  it('counts the words of the day under the goal in force and reaches the goal once', async () => {
    const { trackWritingActivity, checkGoalReached } = modules.stats;
    branch.setSettings({ daily_goal: 500, streak: 0, last_write_date: null });

    await trackWritingActivity(200);
    expect(branch.today()).toEqual({ date: TODAY, words_count: 200, goal: 500 });
    expect(await checkGoalReached()).toEqual({ reached: false, streak: 0 });

    await trackWritingActivity(0);
    await trackWritingActivity(-40);
    branch.setSettings({ daily_goal: 900 });
    await trackWritingActivity(300);
    expect(branch.today()).toEqual({ date: TODAY, words_count: 500, goal: 500 });

    expect(await checkGoalReached()).toEqual({ reached: true, streak: 1 });
    expect(await checkGoalReached()).toEqual({ reached: false, streak: 1 });
    expect(branch.settings()).toMatchObject({ streak: 1, last_write_date: TODAY });
  });

  it.each([
    ['yesterday', YESTERDAY, 5],
    ['two days ago', '2025-03-05', 1],
    ['never', null, 1],
  ])('extends a streak last reached %s', async (_when, lastWriteDate, expected) => {
    branch.setSettings({ daily_goal: 100, streak: 4, last_write_date: lastWriteDate });
    await modules.stats.trackWritingActivity(100);
    expect(await modules.stats.checkGoalReached()).toEqual({ reached: true, streak: expected });
  });

  it('counts a day once when two goal checks overlap', async () => {
    branch.setSettings({ daily_goal: 100, streak: 2, last_write_date: YESTERDAY });
    await modules.stats.trackWritingActivity(150);
    const results = await Promise.all([modules.stats.checkGoalReached(), modules.stats.checkGoalReached()]);
    expect(results.filter((result) => result.reached)).toEqual([{ reached: true, streak: 3 }]);
    expect(branch.settings().streak).toBe(3);
  });

  it.each([
    [TODAY, 3],
    [YESTERDAY, 3],
    [null, 3],
    ['2025-03-05', 0],
  ])('validateStreak with the goal last reached on %s gives %i', async (lastWriteDate, expected) => {
    branch.setSettings({ streak: 3, last_write_date: lastWriteDate });
    expect(await modules.stats.validateStreak()).toBe(expected);
    expect(branch.settings().streak).toBe(expected);
  });

  it('a lower goal set after the words were written applies to today and is then reached', async () => {
    branch.setSettings({ daily_goal: 1000, streak: 0, last_write_date: null });
    await modules.stats.trackWritingActivity(400);
    await modules.stats.updateDailyGoal(300);
    expect(branch.today()).toEqual({ date: TODAY, words_count: 400, goal: 300 });
    expect(branch.settings().daily_goal).toBe(300);
    expect(await modules.stats.checkGoalReached()).toEqual({ reached: true, streak: 1 });
  });
});

describe('writing activity inside the host without a database', () => {
  it('fails instead of writing to the fallback store', async () => {
    localStorage.clear();
    vi.spyOn(console, 'error').mockImplementation(() => {});
    installBridge(() => {
      throw "Couldn't create app config dir";
    });
    await loadModules();
    await expect(modules.stats.trackWritingActivity(120)).rejects.toBe('the database is not available');
    await expect(modules.stats.checkGoalReached()).rejects.toBe('the database is not available');
    expect(localStorage.length).toBe(0);
    removeBridge();
    vi.restoreAllMocks();
  });
});
