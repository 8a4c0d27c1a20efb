// The exporter of each format, loaded only when an export runs, with the
// dialog's success message.

import type {
  ChapterSource,
  ExportFormat,
  ExportNovel,
  ExportOptions,
  ExportPageSize,
  NovelExportSettings,
} from '../types';

export interface ExportRequest {
  novel: ExportNovel;
  chapters: ChapterSource;
  pageSize: ExportPageSize;
  options: ExportOptions;
  onCoverSkipped: () => void;
  onCharactersReplaced: (count: number) => void;
  signal?: AbortSignal;
}

interface FormatExporter {
  success: string;
  run: (request: ExportRequest) => Promise<boolean>;
}

const settings = ({ options, onCoverSkipped, onCharactersReplaced, signal }: ExportRequest): NovelExportSettings => ({
  layout: { pageBreak: options.pageBreak, pageNumbers: options.pageNumbers },
  onCoverSkipped,
  onCharactersReplaced,
  signal,
});

export const EXPORTERS: Record<ExportFormat, FormatExporter> = {
  pdf: {
    success: '¡PDF Generado! La descarga comenzará pronto.',
    run: async (request) => {
      const { exportNovelAsPDF } = await import('../pdf/novelPdf');
      return exportNovelAsPDF(request.novel, request.chapters, request.pageSize, settings(request));
    },
  },
  docx: {
    success: '¡Documento Word listo y descargado!',
    run: async (request) => {
      const { exportNovelAsWord } = await import('../docx/novelDocx');
      return exportNovelAsWord(request.novel, request.chapters, request.pageSize, settings(request));
    },
  },
  epub: {
    success: '¡EPUB creado con éxito!',
    run: async (request) => {
      const { exportNovelAsEpub } = await import('../epub/novelEpub');
      return exportNovelAsEpub(request.novel, request.chapters, request.options.includeCover, settings(request));
    },
  },
  txt: {
    success: '¡Archivo de texto plano descargado!',
    run: async (request) =>
      (await import('../text/plainText')).exportNovelAsTXT(request.novel, request.chapters, settings(request)),
  },
  md: {
    success: '¡Documento Markdown creado!',
    run: async (request) =>
      (await import('../text/plainText')).exportNovelAsMarkdown(request.novel, request.chapters, settings(request)),
  },
};
