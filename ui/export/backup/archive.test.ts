import { strToU8, zipSync } from 'fflate';
import { describe, expect, it } from 'vitest';
import { archiveName, MAX_DOCUMENT_BYTES, MISSING_DOCUMENT, readDocumentText, writeArchive } from './archive';

const blob = (bytes: Uint8Array) => new Blob([bytes as Uint8Array<ArrayBuffer>]);

/** The archive with the uncompressed size of its one entry rewritten in both headers. */
function declaring(archive: Uint8Array, size: number): Uint8Array {
  const copy = archive.slice();
  const view = new DataView(copy.buffer);
  view.setUint32(22, size, true); // local header
  const central = copy.length - 22 - view.getUint32(copy.length - 22 + 12, true);
  view.setUint32(central + 24, size, true);
  return copy;
}

describe('the archive', () => {
  it('holds database.json alone, stored, and reads back the same text', async () => {
    const text = '{\n  "version": "1.0",\n  "novels": [{"title": "Añoranza ✒"}]\n}';
    const archive = writeArchive(text);
    const view = new DataView(archive.buffer);
    expect(view.getUint32(0, true)).toBe(0x04034b50);
    expect(view.getUint16(8, true)).toBe(0); // stored, not deflated
    expect(new TextDecoder().decode(archive.subarray(30, 30 + view.getUint16(26, true)))).toBe('database.json');
    expect(view.getUint16(archive.length - 22 + 10, true)).toBe(1); // one entry
    expect(await readDocumentText(blob(archive))).toBe(text);
  });

  it('is named after the UTC date', () => {
    expect(archiveName(new Date('2026-03-01T23:59:59.999-05:00'))).toBe('Quillmere_Backup_2026-03-02.zip');
  });

  it('reads a deflated database.json beside other entries', async () => {
    const archive = zipSync({ 'otro.txt': strToU8('x'), 'database.json': [strToU8('{"notes": []}'), { level: 9 }] });
    expect(await readDocumentText(blob(archive))).toBe('{"notes": []}');
  });

  it.each([
    ['no database.json', zipSync({ 'data.json': strToU8('{}') }), MISSING_DOCUMENT],
    ['no archive at all', strToU8('{"novels": []}'), /.+/],
    ['text that is no UTF-8', zipSync({ 'database.json': new Uint8Array([0x7b, 0xff, 0x7d]) }), /.+/],
  ])('refuses %s', async (_, bytes, error) => {
    await expect(readDocumentText(blob(bytes))).rejects.toThrow(error);
  });

  it('never inflates an entry past the largest document', async () => {
    const text = `{"notes": [${'{}, '.repeat(5000)}{}]}`;
    const deflated = zipSync({ 'database.json': [strToU8(text), { level: 9 }] });
    // Declared larger than any backup: refused before inflating.
    await expect(readDocumentText(blob(declaring(deflated, MAX_DOCUMENT_BYTES + 1)))).rejects.toThrow();
    // Declared smaller than it inflates to: inflating stops at the declared size.
    expect(await readDocumentText(blob(declaring(deflated, 12)))).toBe(text.slice(0, 12));
  });
});
