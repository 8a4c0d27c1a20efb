// Typed page-side access to the bridge object that the desktop host injects
// (window.__QUILLMERE__). Page code talks to host services only through here.

export type Channel<T = unknown> = HostChannel<T>;
export type Resource = HostResource;
export type InvokeOptions = { headers?: Record<string, string> };

/** Text a call rejects with when the page runs without the host bridge. */
export const NO_BRIDGE = 'the desktop host bridge is not present';

/** True when the page runs inside the desktop host (the bridge object is present). */
export function isDesktopHost(): boolean {
  return currentBridge() !== undefined;
}

function currentBridge(): HostBridge | undefined {
  return typeof window !== 'undefined' ? window.__QUILLMERE__ : undefined;
}

function bridge(): HostBridge {
  const found = currentBridge();
  if (!found) throw new Error(NO_BRIDGE);
  return found;
}

/**
 * Sends a host command ("plugin:<service>|<command>"). Resolves with the reply
 * body; rejects with the host's error text (a string). Outside the host it
 * rejects with NO_BRIDGE.
 */
export function invoke<T>(cmd: string, args?: unknown, options?: InvokeOptions): Promise<T> {
  const host = currentBridge();
  if (!host) return Promise.reject(NO_BRIDGE);
  return host.invoke(cmd, args, options) as Promise<T>;
}

/** A message channel to pass as a command argument; messages arrive in order. */
export function createChannel<T = unknown>(onmessage?: (message: T) => void): Channel<T> {
  return new (bridge().Channel)<T>(onmessage);
}

/** Handle of a host-held object known by its resource id. */
export function createResource(rid: number): Resource {
  return new (bridge().Resource)(rid);
}

/** Labels of the window and web view the page runs in. */
export function hostMetadata(): { windowLabel: string; webviewLabel: string } {
  return bridge().metadata;
}

export type DownloadReport = HostDownloadReport;

/**
 * Watches the download of a handed-over address when the host reports how downloads go;
 * returns the function that stops watching, or null when no report will come.
 */
export function watchDownload(url: string, onReport: (report: DownloadReport) => void): (() => void) | null {
  const watch = currentBridge()?.watchDownload;
  return watch ? watch(url, onReport) : null;
}
