// The PDF file of a whole novel: a title page with the optional cover, then the
// chapters, each from a new page, numbered on the last page of each chapter.
// Without page breaks a chapter follows on the same page when its heading and a
// first line fit there.

import { orderChapters } from '../common/chapterOrder';
import { readCover } from '../common/cover';
import { baseFileName } from '../common/fileName';
import { htmlToParagraphs } from '../common/htmlToParagraphs';
import { pageYielder } from '../common/yieldToPage';
import type { ExportChapter, ExportNovel, NovelExportSettings } from '../types';
import { GREY_RULE, newDocument, savePdf, writeParagraphs, type BodyFrame } from './document';
import { SANS, SERIF } from './fonts';
import { pdfLayout } from './layout';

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

export async function exportNovelAsPDF(
  novel: ExportNovel,
  chapters: readonly ExportChapter[],
  size: string = 'letter',
  settings: NovelExportSettings = {},
): Promise<boolean> {
  const options = settings.layout ?? { pageBreak: true, pageNumbers: true };
  const layout = pdfLayout(size);
  const [W, H] = layout.format;
  const { margins } = layout;
  const contentWidth = W - 2 * margins;
  const doc = await newDocument(layout.format);
  const pause = pageYielder();

  const withCover = Boolean(novel.includeCover && novel.image);
  if (withCover) {
    const cover = await readCover(novel.image);
    if (cover) {
      const ratio = cover.width / cover.height;
      let width = contentWidth;
      let height = contentWidth / ratio;
      if (height > COVER_MAX_HEIGHT_SHARE * H) {
        height = COVER_MAX_HEIGHT_SHARE * H;
        width = height * ratio;
      }
      doc.addImage(cover.bytes, cover.type === 'png' ? 'PNG' : 'JPEG', (W - width) / 2, COVER_TOP, width, height);
    } else {
      settings.onCoverSkipped?.();
    }
  }

  doc.setFont(SANS, 'bold');
  doc.setFontSize(layout.titleSize);
  doc.setLineHeightFactor(TITLE_LINE_FACTOR);
  const titleLines: string[] = doc.splitTextToSize(novel.title, contentWidth);
  doc.text(titleLines, W / 2, withCover ? 40 : H / 3 - 20, { align: 'center' });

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

  for (const [i, chapter] of orderChapters(chapters).entries()) {
    let headingY = HEADING_Y;
    const followOn = i > 0 && !options.pageBreak && !frame.full(y + HEADING_AFTER_TEXT + BODY_BELOW_HEADING);
    if (followOn) headingY = y + HEADING_AFTER_TEXT;
    else doc.addPage();

    doc.setFont(SANS, 'bold');
    doc.setFontSize(layout.chapterSize);
    doc.text(chapter.title ?? '', margins, headingY);
    doc.setDrawColor(GREY_RULE);
    doc.line(margins, headingY + RULE_BELOW_HEADING, W - margins, headingY + RULE_BELOW_HEADING);

    doc.setFont(SERIF, 'normal');
    doc.setFontSize(layout.fontSize);
    y = await writeParagraphs(doc, htmlToParagraphs(chapter.content), frame, headingY + BODY_BELOW_HEADING, pause);

    const page = doc.getNumberOfPages();
    if (options.pageNumbers && !numbered.has(page)) {
      numbered.add(page);
      doc.setFontSize(NUMBER_SIZE);
      doc.text(String(page), W / 2, H - NUMBER_FROM_BOTTOM, { align: 'center' });
    }
  }

  savePdf(doc, `${baseFileName(novel.title)}_${size.toUpperCase()}.pdf`);
  return true;
}
