// Page layouts of the novel PDF, in millimetres; font sizes in points.

import type { ExportPageSize } from '../types';

export interface PdfLayout {
  /** Page width and height. */
  format: [number, number];
  margins: number;
  fontSize: number;
  titleSize: number;
  chapterSize: number;
  /** Distance between the baselines of two body lines. */
  lineStep: number;
  /** Extra distance after each paragraph. */
  paragraphGap: number;
}

export const PDF_LAYOUTS: Record<ExportPageSize, PdfLayout> = {
  letter: {
    format: [215.9, 279.4],
    margins: 20,
    fontSize: 12,
    titleSize: 36,
    chapterSize: 24,
    lineStep: 6.5,
    paragraphGap: 4,
  },
  novel: {
    format: [152.4, 228.6],
    margins: 25,
    fontSize: 11,
    titleSize: 28,
    chapterSize: 20,
    lineStep: 5.5,
    paragraphGap: 3,
  },
};

export function pdfLayout(size: string | undefined): PdfLayout {
  return size === 'novel' ? PDF_LAYOUTS.novel : PDF_LAYOUTS.letter;
}
