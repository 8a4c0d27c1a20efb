import { act, renderHook } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { usePageNotice } from './usePageNotice';

const NOTICE_MS = 3000;

beforeEach(() => vi.useFakeTimers());
afterEach(() => vi.useRealTimers());

describe('the page notice', () => {
  it.each([
    ['a different text', 'Guardado'],
    ['the same text', 'Palabra añadida'],
  ])('a second notice with %s within 3 s is shown for its own full 3000 ms', (_case, second) => {
    const { result } = renderHook(() => usePageNotice(NOTICE_MS));
    act(() => result.current.showNotice('Palabra añadida'));
    act(() => vi.advanceTimersByTime(2000));
    act(() => result.current.showNotice(second, 'error'));
    act(() => vi.advanceTimersByTime(NOTICE_MS - 1));
    expect(result.current.notice).toEqual({ message: second, type: 'error' });
    act(() => vi.advanceTimersByTime(1));
    expect(result.current.notice).toBeNull();
  });
});
