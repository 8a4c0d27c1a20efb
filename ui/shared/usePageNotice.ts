import { useCallback, useEffect, useState } from 'react';

export type NoticeType = 'success' | 'error' | (string & {});

export interface PageNotice {
  message: string;
  type: NoticeType;
}

/**
 * A page's own notice (not the shared toasts): a new one replaces the shown
 * one, and every notice (even one with the same text) lasts its full lastsMs.
 */
export function usePageNotice(lastsMs: number) {
  const [notice, setNotice] = useState<PageNotice | null>(null);

  const showNotice = useCallback((message: string, type: NoticeType = 'success') => {
    setNotice({ message, type });
  }, []);
  const closeNotice = useCallback(() => setNotice(null), []);

  useEffect(() => {
    if (!notice) return;
    const timer = setTimeout(() => setNotice((shown) => (shown === notice ? null : shown)), lastsMs);
    return () => clearTimeout(timer);
  }, [notice, lastsMs]);

  return { notice, showNotice, closeNotice };
}
