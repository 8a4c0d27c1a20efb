// The overview's load, again whenever the address names another novel; the
// reply for the novel asked for last is the one shown.

import { useCallback, useEffect, useState } from 'react';
import { logFailure } from '../data/failure';
import { useGatedLoad } from '../shared/load/useGatedLoad';
import { loadNovelOverview, type NovelOverview } from './novelOverview';

export type OverviewState =
  { kind: 'loading' } | { kind: 'missing' } | { kind: 'failed' } | { kind: 'shown'; overview: NovelOverview };

export function useNovelOverview(id: number | null): OverviewState {
  const [state, setState] = useState<OverviewState>({ kind: 'loading' });

  const fetch = useCallback(async (): Promise<OverviewState> => {
    if (id === null) return { kind: 'missing' };
    try {
      const overview = await loadNovelOverview(id);
      return overview ? { kind: 'shown', overview } : { kind: 'missing' };
    } catch (error) {
      logFailure('Error loading novel:', error);
      return { kind: 'failed' };
    }
  }, [id]);
  const load = useGatedLoad(fetch, setState, 'Error loading novel:');

  useEffect(() => {
    setState({ kind: 'loading' });
    void load();
  }, [load]);

  return state;
}
