// Thin page-side bindings of the host's file service. Paths with a base folder
// are relative to the user's Documents folder (base 6), the only folder the
// pages may touch.

import { invoke } from '../bridge';

/** The Documents folder as a base folder number. */
export const DOCUMENT_DIR = 6;

/** True when a file or folder exists at the path under the Documents folder. */
export function exists(path: string): Promise<boolean> {
  return invoke<boolean>('plugin:fs|exists', { path, options: { baseDir: DOCUMENT_DIR } });
}

/** Creates the folder (with every missing parent) under the Documents folder. */
export async function mkdir(path: string): Promise<void> {
  await invoke<null>('plugin:fs|mkdir', { path, options: { baseDir: DOCUMENT_DIR, recursive: true } });
}

/** Creates or replaces the file under the Documents folder; the bytes travel raw. */
export async function writeFile(path: string, bytes: Uint8Array): Promise<void> {
  await invoke<null>('plugin:fs|write_file', bytes, {
    headers: { path: encodeURIComponent(path), options: JSON.stringify({ baseDir: DOCUMENT_DIR }) },
  });
}

/** The whole file at an absolute path (which must lie inside the Documents folder). */
export async function readFile(path: string): Promise<Uint8Array> {
  const reply = await invoke<ArrayBuffer | ArrayBufferView | number[]>('plugin:fs|read_file', { path });
  if (reply instanceof ArrayBuffer) return new Uint8Array(reply);
  if (ArrayBuffer.isView(reply)) return new Uint8Array(reply.buffer, reply.byteOffset, reply.byteLength);
  return Uint8Array.from(reply);
}
