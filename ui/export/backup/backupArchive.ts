// Backing the library's records up to one archive, and restoring them from one.
// Neither operation throws: a failure is written to the console and gives false.

import { readAllRecords, replaceAllRecords, type RowSource } from '../../data/allRecords';
import { isDesktopHost } from '../../data/bridge';
import { logFailure } from '../../data/failure';
import { ArchiveWriter, archiveName } from './archive';
import { dropKey, passRowKeys, protectUnmarked, type KeyRule } from './archiveKeys';
import { DOCUMENT_LISTS, DocumentWriter } from './document';
import { readBackup } from './documentReader';
import { DownloadError, saveFile } from '../common/download';

/** Writes the archive of every record and hands it to the download; true once handed over. */
export async function backupDatabase(): Promise<boolean> {
  try {
    const archive = new ArchiveWriter();
    const document = new DocumentWriter((text) => archive.write(text), new Date().toISOString());
    const rule = isDesktopHost() ? protectUnmarked : dropKey;
    const tables = DOCUMENT_LISTS.map(([, table]) => table);
    let open = -1; // the index in DOCUMENT_LISTS of the list being written
    const reach = (index: number) => {
      for (; open < index; open++) {
        if (open >= 0) document.endList();
        const next = DOCUMENT_LISTS[open + 1];
        if (next) document.startList(next[0]);
      }
    };
    await readAllRecords(tables, async (table, rows) => {
      reach(tables.indexOf(table));
      document.rows(table === 'settings' ? await passRowKeys(rows, rule) : rows);
    });
    reach(DOCUMENT_LISTS.length);
    document.finish();
    await saveFile(archive.finish(new Date()), archiveName(new Date()));
    return true;
  } catch (error) {
    logFailure('Backup failed:', error);
    // The caller names the folder that refused the archive.
    if (error instanceof DownloadError) throw error;
    return false;
  }
}

/** The settings rows of source with their keys passed through rule on the way. */
function passingKeys(source: RowSource, rule: KeyRule): RowSource {
  return {
    keys: source.keys,
    async *batches() {
      for await (const rows of source.batches()) yield await passRowKeys(rows, rule);
    },
  };
}

/**
 * Replaces the library's records with the archive's. The archive and the
 * structure of its document are checked before anything is touched; inside the
 * host the replacement is one unit, so false leaves every record as it was.
 */
export async function restoreDatabase(file: Blob): Promise<boolean> {
  try {
    const sources = await readBackup(file);
    if (isDesktopHost() && sources.settings) sources.settings = passingKeys(sources.settings, protectUnmarked);
    await replaceAllRecords(sources);
    return true;
  } catch (error) {
    logFailure('Restoration failed:', error);
    return false;
  }
}
