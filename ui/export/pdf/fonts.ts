// The PDF files embed subsets of Unicode TrueType fonts so that every character
// of the text survives: a sans serif (regular and bold) for titles and headings
// and a serif for the body. The page fetches the font files; a document
// registers them wherever it is built.

import type { jsPDF } from 'jspdf';
import { FONT_FILES } from './fontFiles';

export const SANS = 'DejaVuSans';
export const SERIF = 'DejaVuSerif';

/** The contents of the font files as binary strings, in the order of FONT_FILES. */
export type FontContents = readonly string[];

/** Registers the fonts with a new document. */
export function registerFonts(doc: jsPDF, contents: FontContents): void {
  FONT_FILES.forEach((font, i) => {
    doc.addFileToVFS(font.file, contents[i] ?? '');
    doc.addFont(font.file, font.family, font.style, undefined, 'Identity-H');
  });
}
