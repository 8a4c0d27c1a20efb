import { describe, expect, it } from 'vitest';
import type { Records } from '../../data/allRecords';
import { RECORD_TABLES } from '../../data/tables/layout';
import { strFromU8, unzipSync } from 'fflate';
import { ArchiveWriter } from './archive';
import { buildDocument, DOCUMENT_LISTS, documentText, DocumentWriter } from './document';
import { readBackup } from './documentReader';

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

describe('the document written in pieces', () => {
  it('is the text of the whole document, and its archive reads back', async () => {
    const records = Object.fromEntries(RECORD_TABLES.map((table) => [table, []])) as unknown as Records;
    records.novels = [
      { id: 1, title: 'Añoranza ✒ "uno"\nsegunda línea', metadata: '{"a":[1,2]}', tags: null },
      { id: 2, nested: { list: [1, { b: 'c' }], empty: {} } },
    ];
    records.settings = [{ id: 1, name: 'Ana 🐙' }];
    const whole = documentText(buildDocument(records, '2026-03-01T09:15:30.250Z'));

    const archive = new ArchiveWriter();
    let text = '';
    const document = new DocumentWriter((piece) => {
      text += piece;
      archive.write(piece);
    }, '2026-03-01T09:15:30.250Z');
    for (const [key, table] of DOCUMENT_LISTS) {
      document.startList(key);
      for (const row of records[table]) document.rows([row]);
      document.endList();
    }
    document.finish();
    expect(text).toBe(whole);

    const bytes = new Uint8Array(await archive.finish(new Date(2026, 2, 1, 10, 30)).arrayBuffer());
    expect(strFromU8(unzipSync(bytes)['database.json'] ?? new Uint8Array())).toBe(whole);
    const sources = await readBackup(new Blob([bytes]));
    const novels: unknown[] = [];
    for await (const batch of sources.novels?.batches() ?? []) novels.push(...batch);
    expect(novels).toEqual(records.novels);
  });
});
