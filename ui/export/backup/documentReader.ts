// Reading the records of an archive's database.json a few rows at a time, so
// that a library of any size restores with memory for its largest row, not
// for the whole document. The archive is checked whole first: one
// database.json, every entry's CRC-32, and the document's JSON structure.

import type { RecordSources, RowSource } from '../../data/allRecords';
import type { Row } from '../../data/connection';
import { DOCUMENT_ENTRY, MISSING_DOCUMENT } from './archive';
import { DOCUMENT_LISTS } from './document';
import { DocumentScan, NOT_JSON, type Member } from './documentScan';
import { PIECE_BYTES, readBytes, readEntries, readEntry } from './zipReader';

export const NO_BACKUP = 'database.json holds no backup of the library';

type Read = (start: number, end: number) => Promise<Uint8Array>;

const text = new TextDecoder('utf-8', { fatal: true });

/** Parses JSON text read from the document; the parser's own message may quote a key, so it is not passed on. */
function parse(bytes: Uint8Array): unknown {
  try {
    return JSON.parse(text.decode(bytes));
  } catch {
    throw new Error(NOT_JSON);
  }
}

/** The elements of a list, parsed a window of about PIECE_BYTES at a time. */
async function* listBatches(read: Read, elements: readonly number[]): AsyncGenerator<unknown[]> {
  for (let first = 0; first < elements.length;) {
    const start = elements[first]!;
    let last = first;
    while (last + 2 < elements.length && elements[last + 3]! - start <= PIECE_BYTES) last += 2;
    const end = elements[last + 1]!;
    const window = await read(start, end);
    // The elements and the commas between them are a list's inside.
    const body = text.decode(window);
    let batch: unknown;
    try {
      batch = JSON.parse(`[${body}]`);
    } catch {
      throw new Error(NOT_JSON);
    }
    yield batch as unknown[];
    first = last + 2;
  }
}

/** Checks a value the restore does not use (the version, a key it does not know) as JSON. */
async function checkUnused(read: Read, member: Member): Promise<void> {
  if (member.elements) {
    for await (const batch of listBatches(read, member.elements)) void batch;
  } else {
    parse(await read(...member.value));
  }
}

/**
 * Checks the archive and its document and returns the document's lists as
 * row sources, by table. Throws (nothing is written) when the archive is not
 * one readable ZIP holding exactly one database.json with intact entries, or
 * when the document is not a JSON object holding at least one list of rows.
 */
export async function readBackup(file: Blob): Promise<RecordSources> {
  const entries = await readEntries(file);
  const documents = entries.filter((entry) => entry.name === DOCUMENT_ENTRY);
  if (documents.length === 0) throw MISSING_DOCUMENT;
  if (documents.length > 1) throw new Error(`the archive holds ${documents.length} entries named ${DOCUMENT_ENTRY}`);
  const document = documents[0]!;
  for (const entry of entries) if (entry !== document) await readEntry(file, entry, () => undefined);

  const scan = new DocumentScan();
  // An entry the archive compressed is kept inflated: only a stored one can be read again in place.
  const kept = document.method === 0 ? null : new Uint8Array(document.size);
  await readEntry(file, document, (piece, at) => {
    scan.feed(piece, at);
    kept?.set(piece, at);
  });
  scan.finish();
  const read: Read = kept
    ? (start, end) => Promise.resolve(kept.subarray(start, end))
    : (start, end) => readBytes(file, document.dataStart + start, document.dataStart + end);

  // As JSON.parse reads an object, a key given twice takes its last value.
  const byKey = new Map<string, Member>();
  for (const member of scan.members) byKey.set(parse(await read(...member.key)) as string, member);
  const sources: RecordSources = {};
  const used = new Set<Member>();
  for (const [key, table] of DOCUMENT_LISTS) {
    const member = byKey.get(key);
    if (!member) continue;
    if (!member.elements || !member.allObjects) throw new Error(NO_BACKUP);
    used.add(member);
    sources[table] = rowSource(read, member);
  }
  if (used.size === 0) throw new Error(NO_BACKUP);
  for (const member of scan.members) if (!used.has(member)) await checkUnused(read, member);
  return sources;
}

function rowSource(read: Read, member: Member): RowSource {
  const elements = member.elements ?? [];
  return {
    keys: member.rowKeys,
    async *batches() {
      for await (const batch of listBatches(read, elements)) yield batch as Row[];
    },
  };
}
