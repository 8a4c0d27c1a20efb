// The page's handle on one offered release: the update service's commands
// over the release's resource id.

import { createChannel, createResource, invoke, type Resource } from '../../data/bridge';
import type { UpdateProgressEvent } from './progress';

/** What the update service's check answers for an offered release. */
export interface UpdateInfo {
  rid: number;
  currentVersion: string;
  version: string;
  date?: string | null;
  body?: string | null;
  rawJson: Record<string, unknown>;
}

export interface UpdateOptions {
  headers?: Record<string, string>;
}

const headerPairs = (options?: UpdateOptions) => (options?.headers ? { headers: Object.entries(options.headers) } : {});

export class Update {
  readonly available = true;
  readonly currentVersion: string;
  readonly version: string;
  readonly date: string | null;
  readonly body: string | null;
  readonly rawJson: Record<string, unknown>;
  private readonly resource: Resource;
  private downloaded: Resource | null = null;

  constructor(info: UpdateInfo) {
    this.currentVersion = info.currentVersion;
    this.version = info.version;
    this.date = info.date ?? null;
    this.body = info.body ?? null;
    this.rawJson = info.rawJson;
    this.resource = createResource(info.rid);
  }

  private get rid(): number {
    return this.resource.rid;
  }

  /** Downloads, verifies and installs in one step; progress messages go to onEvent in order. */
  async downloadAndInstall(onEvent?: (event: UpdateProgressEvent) => void, options?: UpdateOptions): Promise<void> {
    const channel = createChannel<UpdateProgressEvent>(onEvent);
    await invoke('plugin:updater|download_and_install', { onEvent: channel, rid: this.rid, ...headerPairs(options) });
  }

  /** Downloads (and verifies) only; install() installs what was downloaded. */
  async download(onEvent?: (event: UpdateProgressEvent) => void, options?: UpdateOptions): Promise<void> {
    const channel = createChannel<UpdateProgressEvent>(onEvent);
    const bytesRid = await invoke<number>('plugin:updater|download', {
      onEvent: channel,
      rid: this.rid,
      ...headerPairs(options),
    });
    this.downloaded = createResource(bytesRid);
  }

  async install(): Promise<void> {
    if (!this.downloaded) throw new Error('Update.install called before Update.download');
    const bytesRid = this.downloaded.rid;
    this.downloaded = null;
    await invoke('plugin:updater|install', { updateRid: this.rid, bytesRid });
  }

  /** Releases the downloaded bytes (if any) and the release itself in the host. */
  async close(): Promise<void> {
    if (this.downloaded) {
      await this.downloaded.close();
      this.downloaded = null;
    }
    await this.resource.close();
  }
}

/** Asks the update service for a newer release; null when the running version is current. */
export async function checkForUpdate(options?: UpdateOptions): Promise<Update | null> {
  const info = await invoke<UpdateInfo | null>('plugin:updater|check', headerPairs(options));
  return info ? new Update(info) : null;
}

/** Ends the application and starts it again. */
export const relaunch = (): Promise<void> => invoke('plugin:process|restart');
