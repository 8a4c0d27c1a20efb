// Reading a ZIP archive from a file without loading it whole: its directory
// from the end of the file, then each entry's bytes piece by piece. Every
// entry's CRC-32 is checked before anything of the archive is used.

import { Inflate } from 'fflate';
import { crc32 } from './crc32';

export interface ZipEntry {
  name: string;
  method: number;
  crc: number;
  compressedSize: number;
  size: number;
  /** Offset of the entry's data in the file. */
  dataStart: number;
}

/** Bytes read from the file at a time. */
export const PIECE_BYTES = 8 * 1024 * 1024;
const STORED = 0;
const DEFLATED = 8;
const END_RECORD = 0x06054b50;
const DIRECTORY_HEADER = 0x02014b50;
const LOCAL_HEADER = 0x04034b50;

const names = new TextDecoder('utf-8');

export async function readBytes(file: Blob, start: number, end: number): Promise<Uint8Array> {
  return new Uint8Array(await file.slice(start, end).arrayBuffer());
}

function notZip(why: string): Error {
  return new Error(`not a ZIP archive the restore can read: ${why}`);
}

/** The archive's entries, as its central directory lists them, each checked against its local header. */
export async function readEntries(file: Blob): Promise<ZipEntry[]> {
  const tailStart = Math.max(0, file.size - (22 + 0xffff));
  const tail = await readBytes(file, tailStart, file.size);
  const view = new DataView(tail.buffer, tail.byteOffset, tail.byteLength);
  let end = -1;
  for (let i = tail.length - 22; i >= 0; i--) {
    if (view.getUint32(i, true) === END_RECORD && i + 22 + view.getUint16(i + 20, true) === tail.length) {
      end = i;
      break;
    }
  }
  if (end < 0) throw notZip('no end record');
  const count = view.getUint16(end + 10, true);
  const directorySize = view.getUint32(end + 12, true);
  const directoryStart = view.getUint32(end + 16, true);
  if (view.getUint16(end + 4, true) !== 0 || view.getUint16(end + 8, true) !== count) throw notZip('split archive');
  if (count === 0xffff || directoryStart === 0xffffffff) throw notZip('ZIP64');
  if (directoryStart + directorySize > tailStart + end) throw notZip('directory out of place');

  const directory = await readBytes(file, directoryStart, directoryStart + directorySize);
  const dir = new DataView(directory.buffer, directory.byteOffset, directory.byteLength);
  const entries: ZipEntry[] = [];
  let at = 0;
  for (let n = 0; n < count; n++) {
    if (at + 46 > directory.length || dir.getUint32(at, true) !== DIRECTORY_HEADER) throw notZip('bad directory');
    const flags = dir.getUint16(at + 8, true);
    const nameLength = dir.getUint16(at + 28, true);
    const entry = {
      method: dir.getUint16(at + 10, true),
      crc: dir.getUint32(at + 16, true),
      compressedSize: dir.getUint32(at + 20, true),
      size: dir.getUint32(at + 24, true),
      name: names.decode(directory.subarray(at + 46, at + 46 + nameLength)),
    };
    const localStart = dir.getUint32(at + 42, true);
    at += 46 + nameLength + dir.getUint16(at + 30, true) + dir.getUint16(at + 32, true);
    if (flags & 1) throw notZip('encrypted entry');
    if (entry.method !== STORED && entry.method !== DEFLATED) throw notZip(`compression method ${entry.method}`);
    if (entry.method === STORED && entry.compressedSize !== entry.size) throw notZip('stored entry of two sizes');
    const local = await readBytes(file, localStart, localStart + 30 + nameLength);
    const head = new DataView(local.buffer, local.byteOffset, local.byteLength);
    if (local.length < 30 || head.getUint32(0, true) !== LOCAL_HEADER) throw notZip('bad local header');
    if (names.decode(local.subarray(30, 30 + head.getUint16(26, true))) !== entry.name) throw notZip('names differ');
    const dataStart = localStart + 30 + head.getUint16(26, true) + head.getUint16(28, true);
    if (dataStart + entry.compressedSize > directoryStart) throw notZip('entry out of place');
    entries.push({ ...entry, dataStart });
  }
  return entries;
}

/**
 * Hands the entry's bytes, as stored or inflated, to `take` piece by piece
 * with each piece's offset, and checks their CRC-32 and size against the
 * directory's: throws on any difference. Inflating stops at the declared
 * size, so an entry cannot grow past what it says.
 */
export async function readEntry(
  file: Blob,
  entry: ZipEntry,
  take: (piece: Uint8Array, at: number) => void,
): Promise<void> {
  let crc = 0;
  let size = 0;
  const accept = (piece: Uint8Array) => {
    if (size + piece.length > entry.size) throw new Error(`${entry.name} is larger than it says`);
    crc = crc32(piece, crc);
    take(piece, size);
    size += piece.length;
  };
  const inflate = entry.method === DEFLATED ? new Inflate((piece) => accept(piece)) : null;
  const end = entry.dataStart + entry.compressedSize;
  for (let at = entry.dataStart; at < end; at += PIECE_BYTES) {
    const piece = await readBytes(file, at, Math.min(end, at + PIECE_BYTES));
    if (inflate) inflate.push(piece, at + PIECE_BYTES >= end);
    else accept(piece);
  }
  if (inflate && entry.compressedSize === 0) inflate.push(new Uint8Array(0), true);
  if (size !== entry.size) throw new Error(`${entry.name} is shorter than it says`);
  if (crc !== entry.crc) throw new Error(`${entry.name} is damaged: its CRC-32 does not match`);
}
