// One export run of the dialog: read the chapters, call the exporter of the
// chosen format and tell the author how it went. A failure, thrown or
// reported, shows an error toast and leaves the dialog open; a file the
// downloads folder refused names the folder. A cancelled run ends quietly.

import { logFailure, logProgress } from '../../data/failure';
import { downloadFailureMessage } from '../common/download';
import { replacedCharactersMessage } from '../common/replacedCharacters';
import type { ChapterSource, ExportFormat, ExportNovel, ExportOptions, ExportPageSize } from '../types';
import type { ExportRequest } from './exporters';

export const EXPORT_FAILED = 'No se pudo exportar la obra. Inténtalo de nuevo.';
export const COVER_SKIPPED = 'No se pudo leer la portada: el archivo se ha creado sin ella.';

export interface ExportRunDeps {
  /** The novel's chapters; a stream is read while the file is made. */
  loadChapters: (novelId: number) => ChapterSource | Promise<ChapterSource>;
  exporter: (format: ExportFormat) => { success: string; run: (request: ExportRequest) => Promise<boolean> };
  toast: (message: string, type: 'success' | 'error' | 'warning') => void;
  close: () => void;
}

export interface ExportChoice {
  format: ExportFormat;
  pageSize: ExportPageSize;
  options: ExportOptions;
}

export interface NovelRow extends Omit<ExportNovel, 'includeCover'> {
  id: number;
}

/**
 * Runs one export; resolves true when the file was saved. Never rejects. Once the signal is
 * aborted (the dialog closed) the run stops where it is and hands nothing over.
 */
export async function runExport(
  novel: NovelRow,
  choice: ExportChoice,
  deps: ExportRunDeps,
  signal?: AbortSignal,
): Promise<boolean> {
  try {
    const chapters = await deps.loadChapters(novel.id);
    signal?.throwIfAborted();
    const record: ExportNovel = { ...novel, includeCover: choice.options.includeCover && Boolean(novel.image) };
    const exporter = deps.exporter(choice.format);
    const done = await exporter.run({
      novel: record,
      chapters,
      pageSize: choice.pageSize,
      options: choice.options,
      onCoverSkipped: () => deps.toast(COVER_SKIPPED, 'warning'),
      onCharactersReplaced: (count) => deps.toast(replacedCharactersMessage(count), 'warning'),
      signal,
    });
    if (!done) throw new Error(`the ${choice.format} file was not made`);
    deps.toast(exporter.success, 'success');
    // Closed meanwhile, the file still landed; the dialog open now may belong to another run.
    if (!signal?.aborted) deps.close();
    return true;
  } catch (error) {
    if (signal?.aborted) {
      logProgress('Export cancelled', error);
      return false;
    }
    logFailure('Export failed', error);
    deps.toast(downloadFailureMessage(error) ?? EXPORT_FAILED, 'error');
    return false;
  }
}
