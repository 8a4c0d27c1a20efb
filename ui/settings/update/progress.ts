// Download progress of an update, from the progress channel's messages.

export type UpdateProgressEvent =
  | { event: 'Started'; data: { contentLength?: number | null } }
  | { event: 'Progress'; data: { chunkLength: number } }
  | { event: 'Finished' };

export interface DownloadProgress {
  /** Bytes received so far (the sum of the chunk lengths). */
  received: number;
  /** The size announced at the start; null when none (or 0) was announced. */
  total: number | null;
  /** Percent shown, 0 to 100. */
  percent: number;
}

export const NO_PROGRESS: DownloadProgress = { received: 0, total: null, percent: 0 };

/** The progress after one message. Without a known size the percent stays where it is until "Finished". */
export function nextProgress(state: DownloadProgress, message: UpdateProgressEvent): DownloadProgress {
  switch (message.event) {
    case 'Started': {
      const length = message.data.contentLength;
      return { received: 0, total: typeof length === 'number' && length > 0 ? length : null, percent: 0 };
    }
    case 'Progress': {
      const received = state.received + message.data.chunkLength;
      const percent = state.total === null ? state.percent : Math.min(100, (received / state.total) * 100);
      return { received, total: state.total, percent };
    }
    case 'Finished':
      return { ...state, percent: 100 };
  }
}
