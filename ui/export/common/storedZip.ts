// A ZIP file of stored (uncompressed) entries, put together as the entries
// come: each entry's CRC is worked out when it is added, and the file is made
// from the pieces at the end without copying megabytes in one go. Names are
// marked UTF-8 only when they are not plain ASCII.

import { crc32 } from '../backup/crc32';
import { FileParts } from './fileParts';
import { dosTime, sharedFields, STORED, UTF8_NAMES, VERSION, type Written } from './zipFile';

const encoder = new TextEncoder();

/** External attributes of a folder entry (MS-DOS directory bit). */
export const MSDOS_FOLDER = 0x10;

const ASCII = /^[\x20-\x7e]*$/;

export class StoredZip {
  private readonly time: [number, number];
  private readonly parts = new FileParts();
  private readonly directory: Uint8Array[] = [];
  private offset = 0;
  private count = 0;

  constructor(when = new Date()) {
    this.time = dosTime(when);
  }

  /** Adds an entry; a folder's name ends with "/" and its data is empty. */
  add(name: string, data: Uint8Array, attributes = 0): void {
    const flags = ASCII.test(name) ? 0 : UTF8_NAMES;
    const entry: Written = {
      name: encoder.encode(name),
      crc: crc32(data),
      size: data.byteLength,
      packedSize: data.byteLength,
      offset: this.offset,
    };
    if (this.offset + 30 + entry.name.byteLength + data.byteLength > 0xffffffff)
      throw new Error('the file is too large for a ZIP');
    const local = new Uint8Array(30 + entry.name.byteLength);
    const view = new DataView(local.buffer);
    view.setUint32(0, 0x04034b50, true);
    sharedFields(view, 4, entry, this.time, STORED, flags);
    local.set(entry.name, 30);
    this.parts.add(local);
    this.parts.add(data);
    this.offset += local.byteLength + data.byteLength;

    const record = new Uint8Array(46 + entry.name.byteLength);
    const recordView = new DataView(record.buffer);
    recordView.setUint32(0, 0x02014b50, true);
    recordView.setUint16(4, VERSION, true);
    sharedFields(recordView, 6, entry, this.time, STORED, flags);
    recordView.setUint32(38, attributes, true);
    recordView.setUint32(42, entry.offset, true);
    record.set(entry.name, 46);
    this.directory.push(record);
    this.count += 1;
  }

  /** The finished file. */
  file(type: string): Blob {
    if (this.count > 0xfffe) throw new Error('too many entries for a ZIP');
    let directorySize = 0;
    for (const record of this.directory) {
      this.parts.add(record);
      directorySize += record.byteLength;
    }
    const end = new Uint8Array(22);
    const view = new DataView(end.buffer);
    view.setUint32(0, 0x06054b50, true);
    view.setUint16(8, this.count, true);
    view.setUint16(10, this.count, true);
    view.setUint32(12, directorySize, true);
    view.setUint32(16, this.offset, true);
    this.parts.add(end);
    return this.parts.file(type);
  }
}
