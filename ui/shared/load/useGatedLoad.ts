import { useCallback, useRef } from 'react';
import { logFailure } from '../../data/failure';
import { createLoadGate } from './latestLoad';

/**
 * A reload of one list: the reply is applied only when no newer reload of the
 * same list was started meanwhile; a failure is logged with failureText and
 * leaves the list as it was. settled runs when the latest reload ends,
 * whatever its outcome. Resolves once the reply is applied (or dropped).
 */
export function useGatedLoad<T>(
  fetch: () => Promise<T>,
  apply: (value: T) => void,
  failureText: string,
  settled?: () => void,
): () => Promise<void> {
  const gate = useRef(createLoadGate()).current;
  return useCallback(async () => {
    const isLatest = gate.begin();
    try {
      const value = await fetch();
      if (isLatest()) apply(value);
    } catch (error) {
      logFailure(failureText, error);
    } finally {
      if (isLatest()) settled?.();
    }
  }, [gate, fetch, apply, failureText, settled]);
}
