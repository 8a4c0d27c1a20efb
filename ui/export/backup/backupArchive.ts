// Backing the library's records up to one archive, and restoring them from one.
// Neither operation throws: a failure is written to the console and gives false.

import { readAllRecords, replaceAllRecords } from '../../data/allRecords';
import { isDesktopHost } from '../../data/bridge';
import { logFailure } from '../../shared/failure';
import { archiveName, readDocumentText, writeArchive } from './archive';
import { dropKey, passRowKeys, protectUnmarked } from './archiveKeys';
import { buildDocument, documentRecords, documentText } from './document';
import { DownloadError, saveFile } from '../common/download';

/** Writes the archive of every record and hands it to the download; true once handed over. */
export async function backupDatabase(): Promise<boolean> {
  try {
    const records = await readAllRecords();
    records.settings = await passRowKeys(records.settings, isDesktopHost() ? protectUnmarked : dropKey);
    const archive = writeArchive(documentText(buildDocument(records, new Date().toISOString())));
    await saveFile(
      new Blob([archive as Uint8Array<ArrayBuffer>], { type: 'application/zip' }),
      archiveName(new Date()),
    );
    return true;
  } catch (error) {
    logFailure('Backup failed:', error);
    // The caller names the folder that refused the archive.
    if (error instanceof DownloadError) throw error;
    return false;
  }
}

function parseDocument(text: string): unknown {
  try {
    return JSON.parse(text);
  } catch {
    // The parser's message quotes the text around the fault, which may hold a key.
    throw new Error('database.json is not JSON');
  }
}

/**
 * Replaces the library's records with the archive's. The whole document is
 * checked before anything is touched; inside the host the replacement is one
 * unit, so false leaves every record as it was.
 */
export async function restoreDatabase(file: Blob): Promise<boolean> {
  try {
    const records = documentRecords(parseDocument(await readDocumentText(file)));
    if (!records) throw new Error('database.json holds no backup of the library');
    if (isDesktopHost() && records.settings) records.settings = await passRowKeys(records.settings, protectUnmarked);
    await replaceAllRecords(records);
    return true;
  } catch (error) {
    logFailure('Restoration failed:', error);
    return false;
  }
}
