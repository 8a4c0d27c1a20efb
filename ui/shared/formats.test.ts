import { describe, expect, it, vi } from 'vitest';
import { counted, grouped, localDate, localDateTime } from './formats';

// Times at midday: the local date is the same in every zone the test may run in.
describe('Spanish dates and numbers whatever the system locale', () => {
  it.each([
    ['a database time', '2026-12-17 12:05:00', '17/12/2026'],
    ['an ISO time', '2026-03-07T12:00:00.000Z', '07/03/2026'],
    ['nothing', null, ''],
    ['an unreadable text', 'ayer', ''],
  ])('a date from %s', (_case, stored, shown) => {
    expect(localDate(stored)).toBe(shown);
  });

  it('tells two versions of one day apart by their time', () => {
    expect(localDateTime('2026-12-17 11:05:00')).not.toBe(localDateTime('2026-12-17 12:40:00'));
    expect(localDateTime('2026-12-17 12:40:00')).toMatch(/^17\/12\/2026,? \d\d:\d\d$/);
  });

  it('groups thousands', () => {
    expect(grouped(1234567)).toBe('1,234,567');
  });

  it.each([
    [0, '0 Conexiones'],
    [1, '1 Conexión'],
    [2, '2 Conexiones'],
  ])('names %i of a thing in the right number', (value, shown) => {
    expect(counted(value, 'Conexión', 'Conexiones')).toBe(shown);
  });
});

describe('formatters made on first use', () => {
  // Making one loads a share of the language data that stays in memory; the start page shows no date.
  it('loading the module makes none; the first format makes its own, once', async () => {
    const made = { dates: 0, numbers: 0 };
    const { DateTimeFormat, NumberFormat } = Intl;
    vi.stubGlobal('Intl', {
      ...Intl,
      DateTimeFormat: class extends DateTimeFormat {
        constructor(...args: ConstructorParameters<typeof DateTimeFormat>) {
          super(...args);
          made.dates += 1;
        }
      },
      NumberFormat: class extends NumberFormat {
        constructor(...args: ConstructorParameters<typeof NumberFormat>) {
          super(...args);
          made.numbers += 1;
        }
      },
    });
    vi.resetModules();
    try {
      const formats = await import('./formats');
      expect(made).toEqual({ dates: 0, numbers: 0 });
      formats.grouped(1);
      expect(formats.grouped(1234567)).toBe('1,234,567');
      expect(made).toEqual({ dates: 0, numbers: 1 });
      formats.localDate('2026-12-17 12:05:00');
      expect(formats.localDate('2026-12-18 12:05:00')).toBe('18/12/2026');
      expect(made).toEqual({ dates: 1, numbers: 1 });
    } finally {
      vi.unstubAllGlobals();
    }
  });
});
