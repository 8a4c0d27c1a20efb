// Test helper: catches the files the exporters hand to the download.

import { vi } from 'vitest';

export interface CaughtFile {
  name: string;
  type: string;
  bytes: Uint8Array;
}

export const caught: CaughtFile[] = [];

/** Use as the factory of vi.mock('<path>/common/download'). */
export function downloadMock() {
  return {
    saveFile: vi.fn((blob: Blob, name: string) => {
      const entry: CaughtFile = { name, type: blob.type, bytes: new Uint8Array() };
      caught.push(entry);
      pending.push(blob.arrayBuffer().then((buffer) => void (entry.bytes = new Uint8Array(buffer))));
    }),
  };
}

const pending: Promise<void>[] = [];

/** The files handed over since the last call, with their bytes read. */
export async function takeFiles(): Promise<CaughtFile[]> {
  await Promise.all(pending.splice(0));
  return caught.splice(0);
}
