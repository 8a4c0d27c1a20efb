// What the two PDF exporters share: a document with the embedded fonts and the
// body text writer.

import { jsPDF } from 'jspdf';
import { registerFonts, type FontContents } from './fonts';

export const GREY_RULE = 230;

export function newDocument(format: 'a4' | [number, number], fonts: FontContents): jsPDF {
  const doc = new jsPDF({ orientation: 'portrait', unit: 'mm', format, compress: true, putOnlyUsedFonts: true });
  registerFonts(doc, fonts);
  return doc;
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

const MM_PER_POINT = 25.4 / 72;

/**
 * Writes wrapped paragraphs from baseline y, turning pages as needed; gives the
 * next baseline. The lines of a paragraph that share a page go out in one text
 * call, spaced by the line step.
 */
export async function writeParagraphs(
  doc: jsPDF,
  paragraphs: readonly string[],
  frame: BodyFrame,
  startY: number,
  pause: () => Promise<void>,
): Promise<number> {
  const lineHeightFactor = frame.lineStep / (doc.getFontSize() * MM_PER_POINT);
  let y = startY;
  for (const paragraph of paragraphs) {
    const lines: string[] = doc.splitTextToSize(paragraph, frame.width);
    let next = 0;
    while (next < lines.length) {
      if (frame.full(y)) {
        doc.addPage();
        y = frame.topY;
      }
      const first = y;
      const run: string[] = [];
      do {
        run.push(lines[next]!);
        next += 1;
        y += frame.lineStep;
      } while (next < lines.length && !frame.full(y));
      doc.text(run, frame.x, first, { lineHeightFactor });
    }
    y += frame.paragraphGap;
    await pause();
  }
  return y;
}
