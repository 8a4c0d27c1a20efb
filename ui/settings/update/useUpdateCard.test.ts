import { act, renderHook } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { OFFLINE_CHECK_MS, useUpdateCard } from './useUpdateCard';

afterEach(() => {
  vi.useRealTimers();
});

describe('update card outside the host', () => {
  it('checks without a request and reports the system current after the fixed time', async () => {
    vi.useFakeTimers();
    const { result } = renderHook(() => useUpdateCard());
    await act(() => result.current.check());
    expect(result.current.status).toBe('checking');
    act(() => vi.advanceTimersByTime(OFFLINE_CHECK_MS - 1));
    expect(result.current.status).toBe('checking');
    act(() => vi.advanceTimersByTime(1));
    expect(result.current.status).toBe('uptodate');
    expect(OFFLINE_CHECK_MS).toBe(1500);
  });
});
