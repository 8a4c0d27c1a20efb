// One export run of the dialog: read the chapters, call the exporter of the
// chosen format and tell the author how it went. A failure, thrown or
// reported, shows an error toast and leaves the dialog open.

import { logFailure } from '../../shared/failure';
import { replacedCharactersMessage } from '../common/replacedCharacters';
import type { ExportChapter, ExportFormat, ExportNovel, ExportOptions, ExportPageSize } from '../types';
import type { ExportRequest } from './exporters';

export const EXPORT_FAILED = 'No se pudo exportar la obra. Inténtalo de nuevo.';
export const COVER_SKIPPED = 'No se pudo leer la portada: el archivo se ha creado sin ella.';

export interface ExportRunDeps {
  loadChapters: (novelId: number) => Promise<ExportChapter[]>;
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

/** Runs one export; resolves true when the file was handed over. Never rejects. */
export async function runExport(novel: NovelRow, choice: ExportChoice, deps: ExportRunDeps): Promise<boolean> {
  try {
    const chapters = await deps.loadChapters(novel.id);
    const record: ExportNovel = { ...novel, includeCover: choice.options.includeCover && Boolean(novel.image) };
    const exporter = deps.exporter(choice.format);
    const done = await exporter.run({
      novel: record,
      chapters,
      pageSize: choice.pageSize,
      options: choice.options,
      onCoverSkipped: () => deps.toast(COVER_SKIPPED, 'warning'),
      onCharactersReplaced: (count) => deps.toast(replacedCharactersMessage(count), 'warning'),
    });
    if (!done) throw new Error(`the ${choice.format} file was not made`);
    deps.toast(exporter.success, 'success');
    deps.close();
    return true;
  } catch (error) {
    logFailure('Export failed', error);
    deps.toast(EXPORT_FAILED, 'error');
    return false;
  }
}
