// The PDF file of one chapter, on A4 pages, for the workspace.

import { baseFileName } from '../common/fileName';
import { htmlToParagraphs } from '../common/htmlToParagraphs';
import { pageYielder } from '../common/yieldToPage';
import type { ExportChapterRow } from '../types';
import { saveFile } from '../common/download';
import { newDocument, writeParagraphs } from './document';
import { fetchFonts } from './fontFiles';
import { SANS, SERIF } from './fonts';

const LEFT = 20;
const RIGHT = 190;
const META_GREY = 150;

export async function exportChapterAsPDF(novelTitle: string, chapter: ExportChapterRow): Promise<void> {
  const doc = newDocument('a4', await fetchFonts());
  const H = doc.internal.pageSize.getHeight();

  doc.setFont(SANS, 'bold');
  doc.setFontSize(22);
  doc.text(chapter.title ?? '', LEFT, 30);

  doc.setFont(SANS, 'normal');
  doc.setFontSize(10);
  doc.setTextColor(META_GREY);
  doc.text(`${novelTitle} - Capítulo ${chapter.order_index ?? ''}`, LEFT, 40);
  doc.text(`Palabras: ${chapter.word_count ?? 0}`, LEFT, 45);
  doc.setTextColor(0);
  doc.line(LEFT, 50, RIGHT, 50);

  doc.setFont(SERIF, 'normal');
  doc.setFontSize(12);
  const frame = {
    x: LEFT,
    width: RIGHT - LEFT,
    lineStep: 6.5,
    paragraphGap: 4,
    full: (y: number) => y > H - 20,
    topY: 20,
  };
  await writeParagraphs(doc, htmlToParagraphs(chapter.content), frame, 65, pageYielder());

  saveFile(doc.output('blob'), `${baseFileName(chapter.title)}.pdf`);
}
