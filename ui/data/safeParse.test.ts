import { afterEach, describe, expect, it, vi } from 'vitest';
import { safeParse } from './safeParse';

afterEach(() => {
  vi.restoreAllMocks();
});

describe('safeParse', () => {
  const list = [1, 2];
  it.each([
    ['empty text', '', 'fallback'],
    ['null', null, 'fallback'],
    ['absent', undefined, 'fallback'],
    ['zero', 0, 'fallback'],
    ['object text', '{"a":[1]}', { a: [1] }],
    ['the text null', 'null', null],
    ['number text', '5', 5],
  ])('reads %s', (_case, value, expected) => {
    expect(safeParse(value, 'fallback')).toEqual(expected);
  });

  it('returns a value that is already an object as that very object', () => {
    expect(safeParse(list, [])).toBe(list);
  });

  it('logs text that does not parse with its data and gives the fallback', () => {
    const errors = vi.spyOn(console, 'error').mockImplementation(() => {});
    expect(safeParse('{broken', { ok: false })).toEqual({ ok: false });
    expect(errors).toHaveBeenCalledWith('Error parsing JSON:', expect.any(SyntaxError));
    expect(errors).toHaveBeenCalledWith('Data:', '{broken');
  });

  it('keeps secret text off the console, parse message included', () => {
    const output: unknown[] = [];
    for (const level of ['log', 'info', 'warn', 'error', 'debug'] as const) {
      vi.spyOn(console, level).mockImplementation((...args) => output.push(...args));
    }
    expect(safeParse('{"openai": sk-live-secret}', {}, { secret: true })).toEqual({});
    expect(output[0]).toBe('Error parsing JSON:');
    const printed = output.map((part) => (part instanceof Error ? `${part.message} ${part.stack}` : String(part)));
    expect(printed.join(' ')).not.toContain('sk-live');
  });
});
