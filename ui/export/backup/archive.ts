// The backup archive: a ZIP holding one entry, database.json, stored without
// compression. It is written piece by piece as the document's text comes, so
// that no whole copy of the document is ever held as one text or one array.

import { crc32 } from './crc32';

export const DOCUMENT_ENTRY = 'database.json';

export const MISSING_DOCUMENT = `Archivo de respaldo inválido: falta ${DOCUMENT_ENTRY}`;

/** "Quillmere_Backup_" and the UTC date of now as YYYY-MM-DD, then ".zip". */
export const archiveName = (now: Date): string => `Quillmere_Backup_${now.toISOString().slice(0, 10)}.zip`;

/** The largest entry a ZIP without its 64-bit extension holds. */
export const MAX_ENTRY_BYTES = 0xffffffff;

/** Text gathered before it is encoded and put aside. */
const PIECE_CHARACTERS = 4 * 1024 * 1024;

const encoder = new TextEncoder();
const NAME = encoder.encode(DOCUMENT_ENTRY);

function dosTime(date: Date): [time: number, day: number] {
  const time = (date.getHours() << 11) | (date.getMinutes() << 5) | (date.getSeconds() >> 1);
  const day = ((Math.max(1980, date.getFullYear()) - 1980) << 9) | ((date.getMonth() + 1) << 5) | date.getDate();
  return [time, day];
}

/** The fields the local header and the directory share: version 2.0, stored, the date, CRC and sizes, the name. */
function sharedFields(view: DataView, at: number, crc: number, size: number, when: Date): void {
  const [time, day] = dosTime(when);
  view.setUint16(at, 20, true);
  view.setUint16(at + 2, 0, true);
  view.setUint16(at + 4, 0, true);
  view.setUint16(at + 6, time, true);
  view.setUint16(at + 8, day, true);
  view.setUint32(at + 10, crc, true);
  view.setUint32(at + 14, size, true);
  view.setUint32(at + 18, size, true);
  view.setUint16(at + 22, NAME.length, true);
  view.setUint16(at + 24, 0, true);
}

/**
 * Writes database.json into a stored ZIP a piece at a time: the text given is
 * encoded, counted into the CRC and put aside in blobs; finish puts the
 * headers around it. Throws, before anything is handed out, once the entry
 * would outgrow what a ZIP without its 64-bit extension holds.
 */
export class ArchiveWriter {
  private parts: Blob[] = [];
  private pending: string[] = [];
  private pendingLength = 0;
  private crc = 0;
  private size = 0;

  write(text: string): void {
    this.pending.push(text);
    this.pendingLength += text.length;
    if (this.pendingLength >= PIECE_CHARACTERS) this.flush();
  }

  private flush(): void {
    if (!this.pending.length) return;
    const bytes = encoder.encode(this.pending.join(''));
    this.pending = [];
    this.pendingLength = 0;
    this.size += bytes.length;
    if (this.size > MAX_ENTRY_BYTES)
      throw new Error(`the library is larger than one archive can hold (4 GiB of ${DOCUMENT_ENTRY})`);
    this.crc = crc32(bytes, this.crc);
    this.parts.push(new Blob([bytes]));
  }

  /** The archive, with its date taken from when. */
  finish(when: Date): Blob {
    this.flush();
    const local = new Uint8Array(30 + NAME.length);
    const head = new DataView(local.buffer);
    head.setUint32(0, 0x04034b50, true);
    sharedFields(head, 4, this.crc, this.size, when);
    local.set(NAME, 30);

    const directory = new Uint8Array(46 + NAME.length + 22);
    const dir = new DataView(directory.buffer);
    dir.setUint32(0, 0x02014b50, true);
    dir.setUint16(4, 20, true); // made by version 2.0
    sharedFields(dir, 6, this.crc, this.size, when);
    // Comment length, disk, attributes and the local header's offset (0) stay zero.
    directory.set(NAME, 46);
    const end = 46 + NAME.length;
    dir.setUint32(end, 0x06054b50, true);
    dir.setUint16(end + 8, 1, true);
    dir.setUint16(end + 10, 1, true);
    dir.setUint32(end + 12, 46 + NAME.length, true);
    dir.setUint32(end + 16, local.length + this.size, true);
    return new Blob([local, ...this.parts, directory], { type: 'application/zip' });
  }
}
