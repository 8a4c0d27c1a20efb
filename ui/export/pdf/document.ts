// What the two PDF exporters share: a book of pages with its fonts, and the
// writers of text blocks and of the body's paragraphs. Every text goes through
// the same layout, so nothing is cut at the edge of a line and every character
// the fonts cannot draw is counted.

import type { FontContents } from './fonts';
import { bookFonts, type BookFonts } from './fonts';
import { layoutText, type TextLine, type TextStyle } from './text/textLayout';
import { PdfFile } from './writer/pdfFile';

export const GREY_RULE = 230;
export const MM_PER_POINT = 25.4 / 72;

export class PdfBook {
  readonly file: PdfFile;
  readonly fonts: BookFonts;
  /** Characters printed as the missing-character mark so far. */
  replaced = 0;

  constructor(format: [number, number], fonts: FontContents) {
    this.file = new PdfFile(format[0], format[1]);
    this.fonts = bookFonts(fonts);
  }

  get width(): number {
    return this.file.width;
  }

  get height(): number {
    return this.file.height;
  }

  /** The lines of a text wrapped to the width. */
  lines(text: string, style: TextStyle, width: number): TextLine[] {
    const laidOut = layoutText(text, style, width);
    this.replaced += laidOut.replaced;
    return laidOut.lines;
  }

  /** Writes one line with its left end at x (or centred on x, or ending at x). */
  line(line: TextLine, style: TextStyle, x: number, y: number, greyLevel = 0): void {
    for (const { font, x: offset, run } of line.runs) this.file.text(font, style.size, x + offset, y, run, greyLevel);
  }
}

export interface BlockPlace {
  /** Left end of the lines, or their centre when centred. */
  x: number;
  width: number;
  /** Baseline of the first line. */
  y: number;
  lineStep: number;
  centred?: boolean;
  greyLevel?: number;
}

/** Writes the lines of a text (from `PdfBook.lines`), all on the current page; gives the last line's baseline. */
export function writeBlock(book: PdfBook, lines: readonly TextLine[], style: TextStyle, place: BlockPlace): number {
  let y = place.y;
  lines.forEach((line, i) => {
    y = place.y + i * place.lineStep;
    const left = place.centred
      ? place.x - line.width / 2
      : line.rightToLeft
        ? place.x + place.width - line.width
        : place.x;
    book.line(line, style, left, y, place.greyLevel);
  });
  return y;
}

export interface BodyFrame {
  x: number;
  width: number;
  lineStep: number;
  paragraphGap: number;
  /** True when a line at baseline y would not fit on the page. */
  full: (y: number) => boolean;
  /** Baseline of the first line on a new page. */
  topY: number;
}

/** Writes wrapped paragraphs from baseline y, turning pages as needed; gives the next baseline. */
export async function writeParagraphs(
  book: PdfBook,
  paragraphs: readonly string[],
  style: TextStyle,
  frame: BodyFrame,
  startY: number,
  pause: () => Promise<void>,
): Promise<number> {
  let y = startY;
  for (const paragraph of paragraphs) {
    for (const line of book.lines(paragraph, style, frame.width)) {
      if (frame.full(y)) {
        book.file.addPage();
        y = frame.topY;
      }
      book.line(line, style, line.rightToLeft ? frame.x + frame.width - line.width : frame.x, y);
      y += frame.lineStep;
    }
    y += frame.paragraphGap;
    await pause();
  }
  return y;
}
