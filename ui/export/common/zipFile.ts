// A ZIP file of deflated entries, for the exports whose format is a ZIP
// package. Each entry is given as pieces of bytes and compressed as a whole.

import { crc32 } from '../backup/crc32';
import { deflate } from './deflate';

export interface ZipEntry {
  name: string;
  pieces: readonly Uint8Array[];
}

const encoder = new TextEncoder();
/** Version 2.0: deflate. */
export const VERSION = 20;
export const STORED = 0;
const DEFLATED = 8;
/** Flag bit 11: the names are UTF-8. */
export const UTF8_NAMES = 0x800;

/** The local time as a ZIP file writes it: time of day, then day. */
export function dosTime(date: Date): [time: number, day: number] {
  const time = (date.getHours() << 11) | (date.getMinutes() << 5) | (date.getSeconds() >> 1);
  const day = ((Math.max(1980, date.getFullYear()) - 1980) << 9) | ((date.getMonth() + 1) << 5) | date.getDate();
  return [time, day];
}

export interface Written {
  name: Uint8Array;
  crc: number;
  size: number;
  packedSize: number;
  offset: number;
}

/** Version needed, flags, method, time, date, CRC, sizes and name length: the local header and directory share them. */
export function sharedFields(
  view: DataView,
  at: number,
  entry: Written,
  when: [number, number],
  method = DEFLATED,
  flags = UTF8_NAMES,
): void {
  view.setUint16(at, VERSION, true);
  view.setUint16(at + 2, flags, true);
  view.setUint16(at + 4, method, true);
  view.setUint16(at + 6, when[0], true);
  view.setUint16(at + 8, when[1], true);
  view.setUint32(at + 10, entry.crc, true);
  view.setUint32(at + 14, entry.packedSize, true);
  view.setUint32(at + 18, entry.size, true);
  view.setUint16(at + 22, entry.name.byteLength, true);
}

/** The ZIP file of the entries, in their order, dated when. */
export async function zipFile(
  entries: readonly ZipEntry[],
  when = new Date(),
  type = 'application/zip',
): Promise<Blob> {
  const time = dosTime(when);
  const parts: Uint8Array[] = [];
  const written: Written[] = [];
  let offset = 0;
  for (const { name, pieces } of entries) {
    let crc = 0;
    let size = 0;
    for (const piece of pieces) {
      crc = crc32(piece, crc);
      size += piece.byteLength;
    }
    const packed = await deflate(pieces, 'raw');
    const entry: Written = { name: encoder.encode(name), crc, size, packedSize: packed.byteLength, offset };
    if (size > 0xffffffff || offset + packed.byteLength > 0xffffffff)
      throw new Error('the file is too large for a ZIP');
    const local = new Uint8Array(30 + entry.name.byteLength);
    const view = new DataView(local.buffer);
    view.setUint32(0, 0x04034b50, true);
    sharedFields(view, 4, entry, time);
    local.set(entry.name, 30);
    parts.push(local, packed);
    offset += local.byteLength + packed.byteLength;
    written.push(entry);
  }
  const directoryStart = offset;
  for (const entry of written) {
    const record = new Uint8Array(46 + entry.name.byteLength);
    const view = new DataView(record.buffer);
    view.setUint32(0, 0x02014b50, true);
    view.setUint16(4, VERSION, true);
    sharedFields(view, 6, entry, time);
    // Extra and comment lengths, disk, attributes stay zero.
    view.setUint32(42, entry.offset, true);
    record.set(entry.name, 46);
    parts.push(record);
    offset += record.byteLength;
  }
  const end = new Uint8Array(22);
  const view = new DataView(end.buffer);
  view.setUint32(0, 0x06054b50, true);
  view.setUint16(8, written.length, true);
  view.setUint16(10, written.length, true);
  view.setUint32(12, offset - directoryStart, true);
  view.setUint32(16, directoryStart, true);
  parts.push(end);
  return new Blob(parts as BlobPart[], { type });
}
