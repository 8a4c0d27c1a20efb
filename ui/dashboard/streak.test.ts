import { describe, expect, it } from 'vitest';
import { streakBadgeLook } from './streak';

const today = '2026-03-10';

describe('streak badge', () => {
  it.each([
    ['goal reached today', { streak: 3, last_write_date: '2026-03-10' }, 'lit'],
    ['goal last reached yesterday', { streak: 3, last_write_date: '2026-03-09' }, 'dimmed'],
    ['a streak reset to 0 (two days ago)', { streak: 0, last_write_date: '2026-03-08' }, 'hidden'],
    ['no streak stored', { streak: null, last_write_date: null }, 'hidden'],
    ['no settings read', null, 'hidden'],
  ] as const)('%s', (_, settings, look) => {
    expect(streakBadgeLook(settings, today)).toBe(look);
  });
});
