// Hands a finished file to the web view's download under the given name; the
// host saves it in the downloads folder and keeps existing files. Where the
// host reports how its downloads go, the save resolves once the file is
// written and rejects when it could not be.

import { watchDownload, type DownloadReport } from '../../data/bridge';

/** How long a handed-over file may take to start downloading before the save gives up. */
export const DOWNLOAD_START_LIMIT_MS = 30_000;

/** A file the host could not write into its downloads folder. */
export class DownloadError extends Error {
  constructor(
    readonly fileName: string,
    readonly folder: string,
    reason: string,
  ) {
    super(`could not save ${fileName} in ${folder || 'the downloads folder'}: ${reason}`);
    this.name = 'DownloadError';
  }
}

/** What the author is told when a file could not be saved; null for any other failure. */
export function downloadFailureMessage(error: unknown): string | null {
  if (!(error instanceof DownloadError)) return null;
  const where = error.folder ? `la carpeta ${error.folder}` : 'la carpeta de descargas';
  return `No se pudo guardar el archivo en ${where}. Comprueba que la carpeta exista y se pueda escribir en ella.`;
}

function clickDownload(url: string, fileName: string): void {
  const link = document.createElement('a');
  link.href = url;
  link.download = fileName;
  link.rel = 'noopener';
  link.style.display = 'none';
  document.body.appendChild(link);
  try {
    link.click();
  } finally {
    link.remove();
  }
}

/** The host's last word on the download of the address: resolves when written, rejects when not. */
function downloadOutcome(url: string, fileName: string): { done: Promise<void>; stop: () => void } | null {
  let settle: (report: DownloadReport) => void = () => {};
  let giveUp: () => void = () => {};
  const done = new Promise<void>((resolve, reject) => {
    settle = (report) => {
      if (report.outcome === 'finished') resolve();
      else reject(new DownloadError(fileName, report.folder, report.error ?? 'the download failed'));
    };
    giveUp = () => reject(new DownloadError(fileName, '', 'the download did not start'));
  });
  let started = false;
  const stopWatching = watchDownload(url, (report) => {
    started = true;
    clearTimeout(limit);
    if (report.outcome !== 'started') settle(report);
  });
  if (!stopWatching) return null;
  const limit = setTimeout(() => {
    if (started) return;
    stopWatching();
    giveUp();
  }, DOWNLOAD_START_LIMIT_MS);
  return {
    done,
    stop: () => {
      clearTimeout(limit);
      stopWatching();
    },
  };
}

/**
 * Saves the file as a download. Nothing is handed over once the signal is aborted.
 * Rejects with a DownloadError when the host reports that the file could not be written.
 */
export async function saveFile(blob: Blob, fileName: string, signal?: AbortSignal): Promise<void> {
  signal?.throwIfAborted();
  const url = URL.createObjectURL(blob);
  const outcome = downloadOutcome(url, fileName);
  try {
    clickDownload(url, fileName);
  } catch (error) {
    outcome?.stop();
    URL.revokeObjectURL(url);
    throw error;
  }
  if (!outcome) {
    // No report will come: release the blob once the download has surely read it.
    setTimeout(() => URL.revokeObjectURL(url), 60_000);
    return;
  }
  try {
    await outcome.done;
  } finally {
    URL.revokeObjectURL(url);
  }
}
