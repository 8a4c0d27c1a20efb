// What the two PDF exporters share: a document with the embedded fonts, the
// body text writer and the hand-over of the finished file.

import { jsPDF } from 'jspdf';
import { saveFile } from '../common/download';
import { addFonts } from './fonts';

export const GREY_RULE = 230;

export async function newDocument(format: 'a4' | [number, number]): Promise<jsPDF> {
  const doc = new jsPDF({ orientation: 'portrait', unit: 'mm', format, compress: true, putOnlyUsedFonts: true });
  await addFonts(doc);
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

/** Writes wrapped paragraphs from baseline y, turning pages as needed; gives the next baseline. */
export async function writeParagraphs(
  doc: jsPDF,
  paragraphs: readonly string[],
  frame: BodyFrame,
  startY: number,
  pause: () => Promise<void>,
): Promise<number> {
  let y = startY;
  for (const paragraph of paragraphs) {
    const lines: string[] = doc.splitTextToSize(paragraph, frame.width);
    for (const line of lines) {
      if (frame.full(y)) {
        doc.addPage();
        y = frame.topY;
      }
      if (line !== '') doc.text(line, frame.x, y);
      y += frame.lineStep;
    }
    y += frame.paragraphGap;
    await pause();
  }
  return y;
}

export function savePdf(doc: jsPDF, fileName: string): void {
  saveFile(doc.output('blob'), fileName);
}
