import { strToU8, zipSync } from 'fflate';
import { describe, expect, it } from 'vitest';
import type { RecordSources } from '../../data/allRecords';
import { MISSING_DOCUMENT } from './archive';
import { NO_BACKUP, readBackup } from './documentReader';
import { DocumentScan } from './documentScan';

/** A ZIP of database.json alone, stored, as a backup writes it. */
const writeArchive = (text: string) => zipSync({ 'database.json': [strToU8(text), { level: 0 }] });
const blob = (bytes: Uint8Array) => new Blob([bytes as Uint8Array<ArrayBuffer>]);
const stored = (text: string) => blob(writeArchive(text));

/** Every row of every list read, by table, as the restore would insert them. */
async function rowsOf(sources: RecordSources) {
  const out: Record<string, { keys: string[]; rows: unknown[] }> = {};
  for (const [table, source] of Object.entries(sources)) {
    const rows: unknown[] = [];
    for await (const batch of source.batches()) rows.push(...batch);
    out[table] = { keys: [...source.keys].sort(), rows };
  }
  return out;
}

/** The archive with one byte of its entry's data changed. */
function damaged(archive: Uint8Array, at: number): Uint8Array {
  const copy = archive.slice();
  copy[30 + 'database.json'.length + at]! ^= 1;
  return copy;
}

describe('reading a backup archive', () => {
  it('reads every list of a stored document, with the keys its rows carry', async () => {
    const text = JSON.stringify(
      {
        version: '1.0',
        timestamp: '2026-03-01T09:15:30.250Z',
        novels: [
          { id: 1, title: 'Añoranza ✒ "uno"' },
          { id: 2, title: 'Dos', description: 'solo aquí' },
        ],
        bestiary: [{ id: 3, 'name\\x': 'Kraken 🐙', '': null }],
        notes: [],
        extra: { anything: [1, { deep: true }] },
      },
      null,
      2,
    );
    expect(await rowsOf(await readBackup(stored(text)))).toEqual({
      novels: {
        keys: ['description', 'id', 'title'],
        rows: [
          { id: 1, title: 'Añoranza ✒ "uno"' },
          { id: 2, title: 'Dos', description: 'solo aquí' },
        ],
      },
      bestiary_flora: { keys: ['', 'id', 'name\\x'], rows: [{ id: 3, 'name\\x': 'Kraken 🐙', '': null }] },
      notes: { keys: [], rows: [] },
    });
  });

  it('reads a deflated database.json beside other entries, and a key given twice by its last value', async () => {
    const text = '\ufeff{"notes": [{"id": 1}], "novels": [], "notes": [{"id": 2}, {"id": 3}]}';
    const archive = zipSync({ 'otro.txt': strToU8('x'), 'database.json': [strToU8(text), { level: 9 }] });
    expect(await rowsOf(await readBackup(blob(archive)))).toEqual({
      novels: { keys: [], rows: [] },
      notes: { keys: ['id'], rows: [{ id: 2 }, { id: 3 }] },
    });
  });

  const valid = '{"version": "1.0", "novels": [{"id": 1, "title": "Ilvana"}]}';
  it.each([
    ['no database.json', zipSync({ 'data.json': strToU8(valid) }), MISSING_DOCUMENT],
    ['database.json in a folder', zipSync({ 'copia/database.json': strToU8(valid) }), MISSING_DOCUMENT],
    ['two database.json', twoDocuments(valid, valid.replace('Ilvana', 'Otra')), /2 entries named/],
    ['a changed byte (Ilvana made Jlvana)', damaged(writeArchive(valid), valid.indexOf('Ilvana')), /CRC-32/],
    ['a damaged other entry', damagedOther(valid), /otro.txt is damaged/],
    ['no archive at all', strToU8(valid), /not a ZIP/],
    [
      'text that is no UTF-8',
      writeArchive('{"novels": [{"t": "\u0000"}]}').map((b: number) => (b === 0 ? 0xff : b)),
      /.+/,
    ],
    ['a truncated document', writeArchive(valid.slice(0, -2)), /not JSON/],
    ['something after the document', writeArchive(`${valid} {}`), /not JSON/],
    ['a bad version value', writeArchive('{"version": 1.0.0, "novels": []}'), /not JSON/],
    ['a bad value in a row', writeArchive('{"novels": [{"id": tru}]}'), /not JSON/],
    ['a bad escape in a row', writeArchive('{"novels": [{"id": "\\q"}]}'), /not JSON/],
    ['a list', writeArchive('[{"novels": []}]'), /not JSON/],
    ['text', writeArchive('"novels"'), /not JSON/],
    ['an empty object', writeArchive('{}'), NO_BACKUP],
    ['only the version', writeArchive('{"version": "1.0", "timestamp": "x"}'), NO_BACKUP],
    ["another program's JSON", writeArchive('{"name": "paquete", "dependencies": {"a": "1"}}'), NO_BACKUP],
    ['novels that are no list', writeArchive('{"novels": {"1": {"id": 1}}}'), NO_BACKUP],
    ['a row that is a number', writeArchive('{"novels": [1]}'), NO_BACKUP],
    ['a row that is null', writeArchive('{"novels": [{"id": 1}, null]}'), NO_BACKUP],
    ['a row that is a list', writeArchive('{"chapters": [[1, "a"]]}'), NO_BACKUP],
    ['a later list that is text', writeArchive('{"novels": [], "notes": "x"}'), NO_BACKUP],
  ])('refuses %s', async (_, bytes, error) => {
    // A row is parsed when the restore reads it, inside the unit that a failure rolls back.
    await expect(readBackup(blob(bytes)).then(rowsOf)).rejects.toThrow(error);
  });

  it('never inflates an entry past the size it declares', async () => {
    const text = `{"notes": [${'{}, '.repeat(5000)}{}]}`;
    const archive = zipSync({ 'database.json': [strToU8(text), { level: 9 }] });
    const view = new DataView(archive.buffer);
    view.setUint32(22, 12, true); // local header
    view.setUint32(archive.length - 22 - view.getUint32(archive.length - 22 + 12, true) + 24, 12, true);
    await expect(readBackup(blob(archive))).rejects.toThrow(/larger than it says/);
  });
});

describe('the document scan', () => {
  it('finds the same members whatever pieces the document comes in', () => {
    const text = '\ufeff{"a\\"b": [{"k\\u00e9y": "x\\\\", "n": -1.5e3}, {"t": true}], "v": "1.0", "o": {"p": [null]}}';
    const bytes = strToU8(text);
    const scanned = (piece: number) => {
      const scan = new DocumentScan();
      for (let at = 0; at < bytes.length; at += piece) scan.feed(bytes.subarray(at, at + piece), at);
      scan.finish();
      return scan.members.map((m) => ({ ...m, rowKeys: [...m.rowKeys] }));
    };
    const whole = scanned(bytes.length);
    expect(whole.map((m) => [new TextDecoder().decode(bytes.subarray(...m.key)), m.rowKeys])).toEqual([
      ['"a\\"b"', ['kéy', 'n', 't']],
      ['"v"', []],
      ['"o"', []],
    ]);
    for (let piece = 1; piece < 9; piece++) expect(scanned(piece), `pieces of ${piece}`).toEqual(whole);
  });
});

function twoDocuments(first: string, second: string): Uint8Array {
  // fflate keeps one entry per name: the second is written under another name and renamed.
  const archive = zipSync({ 'database.json': strToU8(first), 'database.jsoN': strToU8(second) });
  const copy = archive.slice();
  for (let i = 0; i + 13 <= copy.length; i++) {
    if (new TextDecoder().decode(copy.subarray(i, i + 13)) === 'database.jsoN') copy[i + 12] = 0x6e;
  }
  return copy;
}

function damagedOther(text: string): Uint8Array {
  const archive = zipSync({ 'otro.txt': [strToU8('contenido'), { level: 0 }], 'database.json': strToU8(text) });
  const copy = archive.slice();
  copy[30 + 'otro.txt'.length]! ^= 1;
  return copy;
}
