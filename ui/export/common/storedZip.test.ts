// The stored ZIP writer against another writer of the format (fflate), byte for byte, and
// read back by unzip.
import { zipSync, type Zippable } from 'fflate';
import { describe, expect, it } from 'vitest';
import { tool, writeTemp } from '../testing/tools';
import { MSDOS_FOLDER, StoredZip } from './storedZip';

const when = new Date(2026, 11, 18, 9, 41, 27);
const text = (value: string) => new TextEncoder().encode(value);
const everyByte = Uint8Array.from({ length: 256 * 4 }, (_, i) => i % 256);
const large = Uint8Array.from({ length: 200_000 }, (_, i) => (i * 7919) % 251);

const ENTRIES: [name: string, data: Uint8Array, attributes?: number][] = [
  ['mimetype', text('application/epub+zip')],
  ['META-INF/', new Uint8Array(0), MSDOS_FOLDER],
  ['META-INF/container.xml', text('<?xml version="1.0"?>\n<container/>\n')],
  ['vacío/capítulo «1» 😀.xhtml', text('<p>"Quotes" & <angles> — עברית العربية 中文 🐉\u0007</p>')],
  ['empty', new Uint8Array(0)],
  ['bytes.bin', everyByte],
  ['large.bin', large],
];

async function bytesOf(blob: Blob) {
  return new Uint8Array(await blob.arrayBuffer());
}

describe('a ZIP file of stored entries', () => {
  it('holds the same bytes as another writer of stored entries makes of the same entries', async () => {
    const zip = new StoredZip(when);
    for (const [name, data, attributes] of ENTRIES) zip.add(name, data, attributes);
    const ours = await bytesOf(zip.file('application/epub+zip'));

    const theirs: Zippable = {};
    for (const [name, data, attributes] of ENTRIES)
      theirs[name] = [data, { mtime: when, ...(attributes ? { attrs: attributes } : {}) }];
    expect(Buffer.compare(ours, zipSync(theirs, { level: 0 }))).toBe(0);
  });

  it('is read back entry by entry, in order, unchanged, by unzip and by Python', async () => {
    const zip = new StoredZip(when);
    for (const [name, data, attributes] of ENTRIES) zip.add(name, data, attributes);
    const file = writeTemp('stored.zip', await bytesOf(zip.file('application/zip')));
    expect((await tool('unzip', ['-tq', file])).code).toBe(0);
    const read = await tool('python3', [
      '-c',
      'import sys, json, zipfile\n' +
        'z = zipfile.ZipFile(sys.argv[1])\n' +
        'assert z.testzip() is None\n' +
        'print(json.dumps([[i.filename, i.compress_type, z.read(i).hex()] for i in z.infolist()]))',
      file,
    ]);
    const hex = (data: Uint8Array) => Buffer.from(data).toString('hex');
    expect(JSON.parse(read.stdout)).toEqual(ENTRIES.map(([name, data]) => [name, 0, hex(data)]));
  });
});
