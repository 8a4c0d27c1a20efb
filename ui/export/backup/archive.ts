// The backup archive: a ZIP holding one entry, database.json, stored without
// compression. Reading it is bounded: a file or an entry larger than any
// backup could be (a deflate bomb included) is refused before it is inflated.

import { strToU8, unzipSync, zipSync } from 'fflate';

export const DOCUMENT_ENTRY = 'database.json';

/**
 * The largest document a restore accepts: 256 MiB, about two and a half
 * times the document of a library of 3,000 chapters of 5,000 words (some
 * 100 MB), and well below what the page can parse without running out of
 * memory.
 */
export const MAX_DOCUMENT_BYTES = 256 * 1024 * 1024;
/** A stored archive of the largest document, with room for its headers. */
const MAX_ARCHIVE_BYTES = MAX_DOCUMENT_BYTES + 1024 * 1024;

export const MISSING_DOCUMENT = `Archivo de respaldo inválido: falta ${DOCUMENT_ENTRY}`;

/** "Quillmere_Backup_" and the UTC date of now as YYYY-MM-DD, then ".zip". */
export const archiveName = (now: Date): string => `Quillmere_Backup_${now.toISOString().slice(0, 10)}.zip`;

export function writeArchive(documentText: string): Uint8Array {
  return zipSync({ [DOCUMENT_ENTRY]: [strToU8(documentText), { level: 0 }] });
}

/** The text of the archive's database.json; rejects for anything else. */
export async function readDocumentText(file: Blob): Promise<string> {
  if (file.size > MAX_ARCHIVE_BYTES) throw new Error('the file is larger than any backup');
  const bytes = new Uint8Array(await file.arrayBuffer());
  let declared = 0;
  const entries = unzipSync(bytes, {
    filter: (entry) => {
      if (entry.name !== DOCUMENT_ENTRY) return false;
      declared = entry.originalSize;
      return declared <= MAX_DOCUMENT_BYTES;
    },
  });
  if (declared > MAX_DOCUMENT_BYTES) throw new Error(`${DOCUMENT_ENTRY} is larger than any backup`);
  // Inflating writes into a buffer of the declared size: an entry that inflates
  // to more is cut there and cannot grow past the limit.
  const entry = entries[DOCUMENT_ENTRY];
  if (!entry) throw MISSING_DOCUMENT;
  return new TextDecoder('utf-8', { fatal: true }).decode(entry);
}
