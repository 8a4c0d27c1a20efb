import { useCallback, useEffect, useState } from 'react';

export type NoticeType = 'success' | 'error' | (string & {});

export interface PageNotice {
  message: string;
  type: NoticeType;
}

export const NOTICE_MS = 3000;

/**
 * The workspace's own notice: a new one replaces the shown one, and every
 * notice (even one with the same text) lasts its full 3000 ms.
 */
export function usePageNotice() {
  const [notice, setNotice] = useState<PageNotice | null>(null);

  const showNotice = useCallback((message: string, type: NoticeType = 'success') => {
    setNotice({ message, type });
  }, []);
  const closeNotice = useCallback(() => setNotice(null), []);

  useEffect(() => {
    if (!notice) return;
    const timer = setTimeout(() => setNotice((shown) => (shown === notice ? null : shown)), NOTICE_MS);
    return () => clearTimeout(timer);
  }, [notice]);

  return { notice, showNotice, closeNotice };
}
