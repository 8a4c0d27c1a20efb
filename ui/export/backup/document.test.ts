import { describe, expect, it } from 'vitest';
import { RECORD_TABLES, type Records } from '../../data/allRecords';
import { buildDocument, documentRecords, documentText } from './document';

describe('documentRecords', () => {
  it.each([
    ['an empty object', {}],
    ['a list', [{ novels: [] }]],
    ['text', 'novels'],
    ['null', null],
    ['only the version', { version: '1.0', timestamp: 'x' }],
    ["another program's JSON", { name: 'paquete', dependencies: { a: '1' } }],
    ['novels that are no list', { novels: { 1: { id: 1 } } }],
    ['a row that is a number', { novels: [1] }],
    ['a row that is null', { novels: [{ id: 1 }, null] }],
    ['a row that is a list', { chapters: [[1, 'a']] }],
    ['a later list that is text', { novels: [], notes: 'x' }],
    ['a list that is null', { novels: [], settings: null }],
  ])('refuses %s', (_, document) => {
    expect(documentRecords(document)).toBeNull();
  });

  it.each([
    ['one empty list', { novels: [] }, { novels: [] }],
    ['the bestiary under its key', { bestiary: [{ id: 2 }] }, { bestiary_flora: [{ id: 2 }] }],
    ['without a version, other keys ignored', { extra: 5, notes: [{}] }, { notes: [{}] }],
    [
      'every list of a backup',
      { version: '9', chapters: [{ id: 1 }], settings: [{ id: 1 }] },
      { chapters: [{ id: 1 }], settings: [{ id: 1 }] },
    ],
  ])('takes %s', (_, document, records) => {
    expect(documentRecords(document)).toEqual(records);
  });
});

describe('the document', () => {
  it('lists every table after version and timestamp, two-space indented, with no final line break', () => {
    const records = Object.fromEntries(RECORD_TABLES.map((table) => [table, []])) as unknown as Records;
    records.settings = [{ id: 1, name: 'Ana' }];
    const text = documentText(buildDocument(records, '2026-03-01T09:15:30.250Z'));
    const keys = 'version timestamp novels chapters characters locations items factions magic_systems cultures';
    expect(Object.keys(JSON.parse(text))).toEqual(
      `${keys} timeline_events bestiary settings writing_stats notes`.split(' '),
    );
    expect(text.startsWith('{\n  "version": "1.0",\n  "timestamp": "2026-03-01T09:15:30.250Z",\n  "novels": [],')).toBe(
      true,
    );
    expect(text).toContain('"settings": [\n    {\n      "id": 1,\n      "name": "Ana"\n    }\n  ],');
    expect(text.endsWith('"notes": []\n}')).toBe(true);
  });
});
