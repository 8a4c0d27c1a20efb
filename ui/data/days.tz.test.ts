// Day texts and streak rules at moments where local time and UTC disagree on
// the date, in zones with daylight saving, on the night the clocks change.

import { afterAll, afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { utcDay } from './days';
import { mockStorage } from './mockStorage';
import { processEnv } from './testing/fakeHost';

const zoneBefore = processEnv.TZ;
afterAll(() => {
  processEnv.TZ = zoneBefore;
});

const minutesBehindUtc = (iso: string) => new Date(iso).getTimezoneOffset();

describe.each([
  // Clocks went forward at 07:00 UTC that day; local time is 19:30 the same date.
  {
    zone: 'America/New_York',
    now: '2025-03-09T23:30:00Z',
    winter: 300,
    summer: 240,
    local: '2025-03-09',
    today: '2025-03-09',
    yesterday: '2025-03-08',
  },
  // An hour after UTC midnight is 20:30 of the previous local day.
  {
    zone: 'America/New_York',
    now: '2025-11-03T01:30:00Z',
    winter: 300,
    summer: 240,
    local: '2025-11-02',
    today: '2025-11-03',
    yesterday: '2025-11-02',
  },
  // Clocks went forward at 01:00 UTC that day; local time is already 01:30 the next day.
  {
    zone: 'Europe/Berlin',
    now: '2025-03-30T23:30:00Z',
    winter: -60,
    summer: -120,
    local: '2025-03-31',
    today: '2025-03-30',
    yesterday: '2025-03-29',
  },
  // Clocks went back at 01:00 UTC that day; local time is 00:30 the next day.
  {
    zone: 'Europe/Berlin',
    now: '2025-10-26T23:30:00Z',
    winter: -60,
    summer: -120,
    local: '2025-10-27',
    today: '2025-10-26',
    yesterday: '2025-10-25',
  },
])('in $zone at $now', ({ zone, now, winter, summer, local, today, yesterday }) => {
  beforeEach(() => {
    processEnv.TZ = zone;
    vi.useFakeTimers({ toFake: ['Date'] });
    vi.setSystemTime(new Date(now));
    localStorage.clear();
  });
  afterEach(() => {
    vi.useRealTimers();
    localStorage.clear();
  });

  it('runs in that zone', () => {
    expect(minutesBehindUtc('2025-01-15T12:00:00Z')).toBe(winter);
    expect(minutesBehindUtc('2025-07-15T12:00:00Z')).toBe(summer);
    const moment = new Date(now);
    const localDate = [moment.getFullYear(), moment.getMonth() + 1, moment.getDate()];
    expect(localDate.map((part) => String(part).padStart(2, '0')).join('-')).toBe(local);
  });

  it('names today and yesterday by the UTC calendar', () => {
    expect(utcDay()).toBe(today);
    expect(utcDay(-1)).toBe(yesterday);
  });

  it('keeps and extends a streak whose goal was reached yesterday, and breaks an older one', () => {
    mockStorage.updateSettings({ daily_goal: 100, streak: 6, last_write_date: yesterday });
    expect(mockStorage.validateStreak()).toBe(6);
    mockStorage.updateDailyWriting(120);
    expect(mockStorage.getDailyStats()).toEqual([{ date: today, words_count: 120, goal: 100 }]);
    expect(mockStorage.checkGoalReached()).toEqual({ reached: true, streak: 7 });

    mockStorage.updateSettings({ last_write_date: utcDay(-2) });
    expect(mockStorage.validateStreak()).toBe(0);
  });
});
