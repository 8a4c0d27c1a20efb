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

  interface HostBridge {
    /**
     * Sends a host command ("plugin:<service>|<command>"). Resolves with the reply
     * body; rejects with the host's error text (a string, not an Error).
     */
    invoke(cmd: string, args?: unknown, options?: { headers?: Record<string, string> }): Promise<unknown>;
    /** Labels of the window and web view the page runs in ("main"). */
    readonly metadata: { windowLabel: string; webviewLabel: string };
    /** Registers a callback the host can call back into; returns its identifier. */
    transformCallback(callback: (payload: unknown) => void, once: boolean): number;
    readonly Channel: new <T = unknown>(onmessage?: (message: T) => void) => HostChannel<T>;
    readonly Resource: new (rid: number) => HostResource;
  }

  interface Window {
    __QUILLMERE__?: HostBridge;
  }
}
