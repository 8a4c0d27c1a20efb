// The layout of a novel's PDF file: a title page with the optional cover, then
// the chapters, each from a new page, numbered on the last page of each
// chapter. Without page breaks a chapter follows on the same page when its
// heading and a first line fit there. It takes its text already in paragraphs
// and uses nothing of the page, so it runs in a worker as well.

import type { ExportLayoutOptions, ExportPageSize } from '../types';
import { GREY_RULE, MM_PER_POINT, PdfBook, writeBlock, writeParagraphs, type BodyFrame } from './document';
import type { FontContents } from './fonts';
import { pdfLayout } from './layout';
import { jpegImage, pngImage } from './writer/pictures';

/** A chapter as the layout takes it: its text already in paragraphs. */
export interface NovelPdfChapter {
  title: string;
  paragraphs: readonly string[];
}

/** Everything the layout needs besides the chapters. */
export interface NovelPdfSetup {
  title: string;
  size: ExportPageSize | string;
  /** The novel has a cover and it was chosen (the title moves up even when the picture is unreadable). */
  withCover: boolean;
  cover: { bytes: Uint8Array; type: 'png' | 'jpeg'; width: number; height: number } | null;
  options: ExportLayoutOptions;
  fonts: FontContents;
}

export interface BuiltPdf {
  file: Blob;
  /** Characters no font could draw, printed as a mark. */
  replaced: number;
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

/** The finished file; the chapters may still be arriving while the first ones are laid out. */
export async function buildNovelPdf(
  input: NovelPdfSetup,
  chapters: Iterable<NovelPdfChapter> | AsyncIterable<NovelPdfChapter>,
  pause: () => Promise<void>,
): Promise<BuiltPdf> {
  const layout = pdfLayout(input.size);
  const [W, H] = layout.format;
  const { margins } = layout;
  const contentWidth = W - 2 * margins;
  const book = new PdfBook(layout.format, input.fonts);
  const { file } = book;
  file.addPage();

  if (input.cover) {
    const { cover } = input;
    const ratio = cover.width / cover.height;
    let width = contentWidth;
    let height = contentWidth / ratio;
    if (height > COVER_MAX_HEIGHT_SHARE * H) {
      height = COVER_MAX_HEIGHT_SHARE * H;
      width = height * ratio;
    }
    const picture = cover.type === 'png' ? pngImage(cover.bytes) : jpegImage(cover.bytes);
    file.image(picture, (W - width) / 2, COVER_TOP, width, height);
  }

  const titleStyle = book.fonts.heading(layout.titleSize);
  writeBlock(book, book.lines(input.title, titleStyle, contentWidth), titleStyle, {
    x: W / 2,
    width: contentWidth,
    y: input.withCover ? 40 : H / 3 - 20,
    lineStep: layout.titleSize * TITLE_LINE_FACTOR * MM_PER_POINT,
    centred: true,
  });

  const frame: BodyFrame = {
    x: margins,
    width: contentWidth,
    lineStep: layout.lineStep,
    paragraphGap: layout.paragraphGap,
    full: (y) => y + BOTTOM_ROOM > H - margins,
    topY: margins,
  };
  const headingStyle = book.fonts.heading(layout.chapterSize);
  const headingStep = layout.chapterSize * TITLE_LINE_FACTOR * MM_PER_POINT;
  const bodyStyle = book.fonts.body(layout.fontSize);
  const numberStyle = book.fonts.body(NUMBER_SIZE);
  const numbered = new Set<number>();
  let y = 0;

  let first = true;
  for await (const chapter of chapters) {
    // A long title takes more lines; the rule and the text move down with it.
    const heading = book.lines(chapter.title, headingStyle, contentWidth);
    const extra = Math.max(0, heading.length - 1) * headingStep;
    let headingY = HEADING_Y;
    const followOn =
      !first && !input.options.pageBreak && !frame.full(y + HEADING_AFTER_TEXT + extra + BODY_BELOW_HEADING);
    first = false;
    if (followOn) headingY = y + HEADING_AFTER_TEXT;
    else file.addPage();

    const lastHeadingLine = writeBlock(book, heading, headingStyle, {
      x: margins,
      width: contentWidth,
      y: headingY,
      lineStep: headingStep,
    });
    file.line(
      margins,
      lastHeadingLine + RULE_BELOW_HEADING,
      W - margins,
      lastHeadingLine + RULE_BELOW_HEADING,
      GREY_RULE,
    );

    y = await writeParagraphs(book, chapter.paragraphs, bodyStyle, frame, lastHeadingLine + BODY_BELOW_HEADING, pause);

    const page = file.pageCount;
    if (input.options.pageNumbers && !numbered.has(page)) {
      numbered.add(page);
      const number = book.lines(String(page), numberStyle, contentWidth);
      writeBlock(book, number, numberStyle, {
        x: W / 2,
        width: contentWidth,
        y: H - NUMBER_FROM_BOTTOM,
        lineStep: 0,
        centred: true,
      });
    }
  }

  return { file: await file.finish(), replaced: book.replaced };
}
