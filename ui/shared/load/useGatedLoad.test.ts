import { act, renderHook } from '@testing-library/react';
import { useState } from 'react';
import { describe, expect, it, vi } from 'vitest';
import { useGatedLoad } from './useGatedLoad';

/** A load whose replies the test releases by hand, in any order. */
function controlledLoads() {
  const pending: Array<{ resolve: (value: string) => void; reject: (error: unknown) => void }> = [];
  const fetch = () => new Promise<string>((resolve, reject) => pending.push({ resolve, reject }));
  return { fetch, pending };
}

function useList(fetch: () => Promise<string>, settled: () => void) {
  const [list, setList] = useState('nothing');
  const load = useGatedLoad(fetch, setList, 'Error loading list:', settled);
  return { list, load };
}

describe('overlapping loads', () => {
  it.each([
    ['the older reply arrives last', [0, 1], 'newer'],
    ['the replies arrive in order', [1, 0], 'newer'],
  ])('only the newest load sets the list when %s', async (_case, order, shown) => {
    const { fetch, pending } = controlledLoads();
    const settled = vi.fn();
    const { result } = renderHook(() => useList(fetch, settled));
    let older!: Promise<void>;
    let newer!: Promise<void>;
    act(() => {
      older = result.current.load();
      newer = result.current.load();
    });
    const replies = ['older', 'newer'];
    for (const index of [...order].reverse()) await act(async () => pending[index]!.resolve(replies[index]!));
    await act(() => Promise.all([older, newer]));
    expect(result.current.list).toBe(shown);
    expect(settled).toHaveBeenCalledTimes(1);
  });

  it('a failing newest load keeps the list shown before and still settles', async () => {
    const { fetch, pending } = controlledLoads();
    const settled = vi.fn();
    const errors = vi.spyOn(console, 'error').mockImplementation(() => {});
    const { result } = renderHook(() => useList(fetch, settled));
    await act(async () => {
      const first = result.current.load();
      pending[0]!.resolve('first');
      await first;
    });
    await act(async () => {
      const second = result.current.load();
      pending[1]!.reject('database is locked');
      await second;
    });
    expect(result.current.list).toBe('first');
    expect(settled).toHaveBeenCalledTimes(2);
    expect(errors).toHaveBeenCalledWith('Error loading list:', 'database is locked');
    errors.mockRestore();
  });
});
