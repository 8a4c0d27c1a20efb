// What the exporters take and what the export dialog chooses.

import type { ImageRef } from '../data/types';

export type ExportFormat = 'pdf' | 'docx' | 'epub' | 'txt' | 'md';

/** `letter` is US Letter (8.5 × 11 in), `novel` the 6 × 9 in book page. */
export type ExportPageSize = 'letter' | 'novel';

export interface ExportOptions {
  includeCover: boolean;
  pageBreak: boolean;
  pageNumbers: boolean;
}

/** How chapters are laid out between one another in the PDF and DOCX files. */
export interface ExportLayoutOptions {
  /** Every chapter starts on a new page. */
  pageBreak: boolean;
  /** Page numbers are written. */
  pageNumbers: boolean;
}

/** What the dialog adds to a novel export beside the novel, its chapters and the page size. */
export interface NovelExportSettings {
  layout?: ExportLayoutOptions;
  /** Called when the novel's cover was chosen but could not be read. */
  onCoverSkipped?: () => void;
  /** Called with how many characters of the text no font of the file could draw (each printed as a mark). */
  onCharactersReplaced?: (count: number) => void;
  /** Aborted when the author cancels the export: the work stops and no file is handed over. */
  signal?: AbortSignal;
}

/** A novel as the exporters read it: the row as the opening page holds it, plus the cover choice. */
export interface ExportNovel {
  id?: number;
  title: string;
  description?: string | null;
  image?: ImageRef | null;
  created_at?: string | null;
  /** The dialog's cover option, already combined with "the novel has an image". */
  includeCover?: boolean;
}

/** A chapter as the novel exporters read it; rows of the fallback store carry every field. */
export interface ExportChapter {
  id?: number;
  title: string | null;
  content: string | null;
  order_index?: number | null;
}

/**
 * The chapters a novel exporter takes: a list (ordered by the exporter), or a stream of the
 * stored chapters already in order, which the exporter works through as they arrive.
 */
export type ChapterSource = readonly ExportChapter[] | AsyncIterable<ExportChapter>;

/** A chapter row as the chapter exporters read it. */
export interface ExportChapterRow extends ExportChapter {
  word_count?: number | null;
}
