// The layout of a novel's PDF file: a title page with the optional cover, then
// the chapters, each from a new page, numbered on the last page of each
// chapter. Without page breaks a chapter follows on the same page when its
// heading and a first line fit there. It takes its text already in paragraphs
// and uses nothing of the page, so it runs in a worker as well.

import type { ExportLayoutOptions, ExportPageSize } from '../types';
import { GREY_RULE, newDocument, writeParagraphs, type BodyFrame } from './document';
import { SANS, SERIF, type FontContents } from './fonts';
import { pdfLayout } from './layout';

export interface NovelPdfInput {
  title: string;
  size: ExportPageSize | string;
  /** The novel has a cover and it was chosen (the title moves up even when the picture is unreadable). */
  withCover: boolean;
  cover: { bytes: Uint8Array; type: 'png' | 'jpeg'; width: number; height: number } | null;
  chapters: readonly { title: string; paragraphs: readonly string[] }[];
  options: ExportLayoutOptions;
  fonts: FontContents;
}

const COVER_TOP = 60;
const COVER_MAX_HEIGHT_SHARE = 0.6;
const HEADING_Y = 35;
const RULE_BELOW_HEADING = 7;
const BODY_BELOW_HEADING = 20;
/** Distance from the last body line of one chapter to the heading of the next on the same page. */
const HEADING_AFTER_TEXT = 12;
const BOTTOM_ROOM = 10;
const NUMBER_FROM_BOTTOM = 10;
const NUMBER_SIZE = 9;
const TITLE_LINE_FACTOR = 1.15;

/** The finished file's bytes. */
export async function buildNovelPdf(input: NovelPdfInput, pause: () => Promise<void>): Promise<ArrayBuffer> {
  const layout = pdfLayout(input.size);
  const [W, H] = layout.format;
  const { margins } = layout;
  const contentWidth = W - 2 * margins;
  const doc = newDocument(layout.format, input.fonts);

  if (input.cover) {
    const { cover } = input;
    const ratio = cover.width / cover.height;
    let width = contentWidth;
    let height = contentWidth / ratio;
    if (height > COVER_MAX_HEIGHT_SHARE * H) {
      height = COVER_MAX_HEIGHT_SHARE * H;
      width = height * ratio;
    }
    doc.addImage(cover.bytes, cover.type === 'png' ? 'PNG' : 'JPEG', (W - width) / 2, COVER_TOP, width, height);
  }

  doc.setFont(SANS, 'bold');
  doc.setFontSize(layout.titleSize);
  doc.setLineHeightFactor(TITLE_LINE_FACTOR);
  const titleLines: string[] = doc.splitTextToSize(input.title, contentWidth);
  doc.text(titleLines, W / 2, input.withCover ? 40 : H / 3 - 20, { align: 'center' });

  const frame: BodyFrame = {
    x: margins,
    width: contentWidth,
    lineStep: layout.lineStep,
    paragraphGap: layout.paragraphGap,
    full: (y) => y + BOTTOM_ROOM > H - margins,
    topY: margins,
  };
  const numbered = new Set<number>();
  let y = 0;

  for (const [i, chapter] of input.chapters.entries()) {
    let headingY = HEADING_Y;
    const followOn = i > 0 && !input.options.pageBreak && !frame.full(y + HEADING_AFTER_TEXT + BODY_BELOW_HEADING);
    if (followOn) headingY = y + HEADING_AFTER_TEXT;
    else doc.addPage();

    doc.setFont(SANS, 'bold');
    doc.setFontSize(layout.chapterSize);
    doc.text(chapter.title, margins, headingY);
    doc.setDrawColor(GREY_RULE);
    doc.line(margins, headingY + RULE_BELOW_HEADING, W - margins, headingY + RULE_BELOW_HEADING);

    doc.setFont(SERIF, 'normal');
    doc.setFontSize(layout.fontSize);
    y = await writeParagraphs(doc, chapter.paragraphs, frame, headingY + BODY_BELOW_HEADING, pause);

    const page = doc.getNumberOfPages();
    if (input.options.pageNumbers && !numbered.has(page)) {
      numbered.add(page);
      doc.setFontSize(NUMBER_SIZE);
      doc.text(String(page), W / 2, H - NUMBER_FROM_BOTTOM, { align: 'center' });
    }
  }

  return doc.output('arraybuffer');
}
