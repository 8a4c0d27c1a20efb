// The update card's flow: check for a newer release, then download, verify
// and install it with progress, then restart.

import { useCallback, useRef, useState } from 'react';
import { isDesktopHost } from '../../data/bridge';
import { logFailure } from '../../data/failure';
import { NO_PROGRESS, nextProgress, type DownloadProgress } from './progress';
import { checkForUpdate, relaunch, type Update } from './updateHandle';

export type UpdateStatus = 'idle' | 'checking' | 'uptodate' | 'available' | 'error';

/** Outside the host no request is made: the check reports the system current after this long. */
export const OFFLINE_CHECK_MS = 1500;

/** An error object's own message, else the fixed text (the host rejects with bare texts). */
function failureMessage(error: unknown, fallback: string): string {
  return error instanceof Error && error.message ? error.message : fallback;
}

export function useUpdateCard() {
  const [status, setStatus] = useState<UpdateStatus>('idle');
  const [update, setUpdate] = useState<Update | null>(null);
  const [installing, setInstalling] = useState(false);
  const [progress, setProgress] = useState<DownloadProgress>(NO_PROGRESS);
  const [errorText, setErrorText] = useState('');
  // Messages arrive in order; each is applied to the state the one before left.
  const latestProgress = useRef(NO_PROGRESS);

  const check = useCallback(async () => {
    setStatus('checking');
    setErrorText('');
    if (!isDesktopHost()) {
      setTimeout(() => setStatus('uptodate'), OFFLINE_CHECK_MS);
      return;
    }
    try {
      const offered = await checkForUpdate();
      setUpdate(offered);
      setStatus(offered?.available ? 'available' : 'uptodate');
    } catch (error) {
      logFailure('Update check failed:', error);
      setErrorText(failureMessage(error, 'Error al buscar actualizaciones'));
      setStatus('error');
    }
  }, []);

  const install = useCallback(async () => {
    if (!update) return;
    setInstalling(true);
    latestProgress.current = NO_PROGRESS;
    setProgress(NO_PROGRESS);
    try {
      await update.downloadAndInstall((message) => {
        latestProgress.current = nextProgress(latestProgress.current, message);
        setProgress(latestProgress.current);
      });
      await relaunch();
    } catch (error) {
      logFailure('Update failed:', error);
      setErrorText(failureMessage(error, 'Error durante la actualización'));
      setStatus('error');
      setInstalling(false);
    }
  }, [update]);

  return { status, update, installing, percent: progress.percent, errorText, check, install };
}
