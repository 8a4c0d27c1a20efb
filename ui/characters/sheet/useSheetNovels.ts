import { useEffect, useState } from 'react';
import type { Novel } from '../../data/types';
import { selectAllNovels } from '../../data/tables/novels';
import { logFailure } from '../../data/failure';

/** The novel list behind "Novela Asignada", read once per mounting; empty when the read fails. */
export function useSheetNovels(): Novel[] {
  const [novels, setNovels] = useState<Novel[]>([]);
  useEffect(() => {
    let current = true;
    selectAllNovels().then(
      (rows) => current && setNovels(rows),
      (error: unknown) => logFailure('Error loading novels:', error),
    );
    return () => {
      current = false;
    };
  }, []);
  return novels;
}
