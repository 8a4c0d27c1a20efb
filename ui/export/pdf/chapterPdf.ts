// The PDF file of one chapter, on A4 pages, for the workspace.

import { baseFileName } from '../common/fileName';
import { htmlToParagraphs } from '../common/htmlToParagraphs';
import { pageYielder } from '../common/yieldToPage';
import type { ExportChapterRow } from '../types';
import { saveFile } from '../common/download';
import { MM_PER_POINT, PdfBook, writeBlock, writeParagraphs } from './document';
import { fetchFonts } from './fontFiles';

const A4: [number, number] = [210, 297];
const LEFT = 20;
const RIGHT = 190;
const META_GREY = 150;
const TITLE_SIZE = 22;
const TITLE_LINE_FACTOR = 1.15;

/** Writes the chapter's file; gives how many characters no font could draw (printed as a mark). */
export async function exportChapterAsPDF(novelTitle: string, chapter: ExportChapterRow): Promise<number> {
  const book = new PdfBook(A4, await fetchFonts());
  const H = A4[1];
  const width = RIGHT - LEFT;

  // A title longer than the line goes on as many lines as it needs; what follows moves down.
  const titleStyle = book.fonts.heading(TITLE_SIZE);
  const title = book.lines(chapter.title ?? '', titleStyle, width);
  const titleStep = TITLE_SIZE * TITLE_LINE_FACTOR * MM_PER_POINT;
  const shift = writeBlock(book, title, titleStyle, { x: LEFT, width, y: 30, lineStep: titleStep }) - 30;

  const note = book.fonts.note(10);
  const noteStep = 10 * TITLE_LINE_FACTOR * MM_PER_POINT;
  const origin = book.lines(`${novelTitle} - Capítulo ${chapter.order_index ?? ''}`, note, width);
  const below = writeBlock(book, origin, note, {
    x: LEFT,
    width,
    y: 40 + shift,
    lineStep: noteStep,
    greyLevel: META_GREY,
  });
  const words = book.lines(`Palabras: ${chapter.word_count ?? 0}`, note, width);
  const last = writeBlock(book, words, note, {
    x: LEFT,
    width,
    y: below + 5,
    lineStep: noteStep,
    greyLevel: META_GREY,
  });
  const drop = last - 45;
  book.file.line(LEFT, 50 + drop, RIGHT, 50 + drop);

  const frame = {
    x: LEFT,
    width,
    lineStep: 6.5,
    paragraphGap: 4,
    full: (y: number) => y > H - 20,
    topY: 20,
  };
  await writeParagraphs(book, htmlToParagraphs(chapter.content), book.fonts.body(12), frame, 65 + drop, pageYielder());

  await saveFile(await book.file.finish(), `${baseFileName(chapter.title)}.pdf`);
  return book.replaced;
}
