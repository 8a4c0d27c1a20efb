// The dashboard's state: one load on mount and after every change, the goal
// editor's save, and the archive and delete of a latest novel.

import { useCallback, useEffect, useRef, useState } from 'react';
import { useModals } from '../frame';
import { useNovelChanges } from '../library';
import { updateDailyGoal } from '../data/tables/writingStats';
import { attempt, logFailure } from '../data/failure';
import { useGatedLoad } from '../shared/load/useGatedLoad';
import { EMPTY_TOTALS, loadDashboard, type DashboardData } from './dashboardData';

type Outcome = { data: DashboardData } | { failed: true };

const EMPTY: DashboardData = {
  novels: [],
  characters: [],
  totals: EMPTY_TOTALS,
  progress: { words: 0, goal: 1000 },
  settings: null,
  suggestion: null,
};

// A failing load is logged here and reported to apply, which keeps what was
// shown before; only a first load that fails leaves the page with its error.
const fetchDashboard = (): Promise<Outcome> =>
  loadDashboard().then(
    (data) => ({ data }),
    (error: unknown) => {
      logFailure('Error loading dashboard:', error);
      return { failed: true };
    },
  );

// The start page's first load, begun as soon as the page's code has arrived (before it renders)
// and taken by the first load of its first mount. Once a load has run, nothing is begun early.
let early: Promise<Outcome> | null = null;
let loadedOnce = false;

/** Starts the dashboard's first load ahead of its first render. */
export function prefetchDashboard(): void {
  if (!loadedOnce) early ??= fetchDashboard();
}

const fetchEarlyOrNow = (): Promise<Outcome> => {
  loadedOnce = true;
  const started = early;
  early = null;
  return started ?? fetchDashboard();
};

export function useDashboard() {
  const { openDailyGoalModal } = useModals();
  const [data, setData] = useState<DashboardData>(EMPTY);
  const [loading, setLoading] = useState(true);
  const [failed, setFailed] = useState(false);

  const loaded = useRef(false);

  // A later load that fails leaves the previous figures; the error shows only while none succeeded.
  const apply = useCallback((outcome: Outcome) => {
    if ('data' in outcome) {
      loaded.current = true;
      setData(outcome.data);
      setFailed(false);
    } else if (!loaded.current) {
      setFailed(true);
    }
  }, []);
  const endLoading = useCallback(() => setLoading(false), []);
  const load = useGatedLoad(fetchEarlyOrNow, apply, 'Error loading dashboard:', endLoading);

  useEffect(() => {
    void load();
  }, [load]);

  const { toggleArchive, remove } = useNovelChanges(load, 'todos los capítulos y personajes asociados');

  // The shown goal follows a stored one only; the words stay as shown.
  const editGoal = () =>
    openDailyGoalModal(data.progress.goal, (goal) => {
      void attempt(() => updateDailyGoal(goal), 'Error saving daily goal:').then((saved) => {
        if (saved) setData((shown) => ({ ...shown, progress: { ...shown.progress, goal } }));
      });
    });

  return { ...data, loading, failed, load, toggleArchive, remove, editGoal };
}
