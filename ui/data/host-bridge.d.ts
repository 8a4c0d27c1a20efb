// Page-side view of the bridge object that the host injects into every page
// before the page's own scripts run. Its presence is how a page knows it runs
// inside the desktop host.

export {};

declare global {
  /** Message channel passed as a command argument; messages arrive in index order. */
  interface HostChannel<T = unknown> {
    readonly id: number;
    onmessage: (message: T) => void;
  }

  /** Handle of an object held by the host, identified by its resource id. */
  interface HostResource {
    readonly rid: number;
    close(): Promise<void>;
  }

  /** How a download handed over by the page went, as the host reports it. */
  interface HostDownloadReport {
    /** The address the page handed over (its blob: URL). */
    url: string;
    outcome: 'started' | 'finished' | 'failed';
    /** The folder the host saves downloads in. */
    folder: string;
    /** The file written, or the one that could not be. */
    path: string;
    error?: string;
  }

  interface HostBridge {
    /**
     * Sends a host command ("plugin:<service>|<command>"). Resolves with the reply
     * body; rejects with the host's error text (a string, not an Error).
     */
    invoke(cmd: string, args?: unknown, options?: { headers?: Record<string, string> }): Promise<unknown>;
    /** Labels of the window and web view the page runs in ("main"). */
    readonly metadata: { windowLabel: string; webviewLabel: string };
    /**
     * Present when the host reports how downloads go: calls back with each report for the
     * address until it finished or failed; the returned function stops watching.
     */
    readonly watchDownload?: (url: string, onReport: (report: HostDownloadReport) => void) => () => void;
    /** Registers a callback the host can call back into; returns its identifier. */
    transformCallback(callback: (payload: unknown) => void, once: boolean): number;
    readonly Channel: new <T = unknown>(onmessage?: (message: T) => void) => HostChannel<T>;
    readonly Resource: new (rid: number) => HostResource;
  }

  interface Window {
    __QUILLMERE__?: HostBridge;
  }
}
