// The DOCX file of a whole novel: the optional cover, the title, then every
// chapter with its heading, on a page of the chosen export size. With page
// breaks on, each chapter heading starts a page; with page numbers on, the
// pages after the title page carry a centred number in their footer.

import {
  AlignmentType,
  Document,
  Footer,
  HeadingLevel,
  ImageRun,
  Packer,
  PageNumber,
  Paragraph,
  TextRun,
  type ISectionOptions,
} from 'docx';
import { orderChapters } from '../common/chapterOrder';
import { readCover } from '../common/cover';
import { saveFile } from '../common/download';
import { logFailure } from '../../data/failure';
import { baseFileName } from '../common/fileName';
import { htmlToParagraphs } from '../common/htmlToParagraphs';
import { pageYielder } from '../common/yieldToPage';
import type { ExportChapter, ExportNovel, NovelExportSettings } from '../types';
import { bodyParagraph, textRuns } from './parts';

const PAGES = {
  novel: { width: '15.24cm', height: '22.86cm' },
  letter: { width: '21.59cm', height: '27.94cm' },
} as const;
const MARGIN = '2.54cm';

const COVER_SIZE = { width: 380, height: 540 };

function pageNumberFooters(): Pick<ISectionOptions, 'footers'> {
  const number = new Paragraph({
    alignment: AlignmentType.CENTER,
    children: [new TextRun({ children: [PageNumber.CURRENT] })],
  });
  return { footers: { default: new Footer({ children: [number] }), first: new Footer({ children: [] }) } };
}

export async function exportNovelAsWord(
  novel: ExportNovel,
  chapters: readonly ExportChapter[],
  size: string = 'letter',
  settings: NovelExportSettings = {},
): Promise<boolean> {
  let file: Blob;
  try {
    const options = settings.layout ?? { pageBreak: false, pageNumbers: false };
    const pause = pageYielder(settings.signal);
    const children: Paragraph[] = [];

    if (novel.includeCover && novel.image) {
      const cover = await readCover(novel.image);
      if (cover) {
        children.push(
          new Paragraph({
            alignment: AlignmentType.CENTER,
            spacing: { before: 400, after: 800 },
            children: [new ImageRun({ type: cover.extension, data: cover.bytes, transformation: COVER_SIZE })],
          }),
        );
      } else {
        settings.onCoverSkipped?.();
      }
    }

    children.push(
      new Paragraph({
        children: textRuns(novel.title),
        heading: HeadingLevel.HEADING_1,
        alignment: AlignmentType.CENTER,
        spacing: { before: 2400, after: 1200 },
      }),
    );

    const bodySpacing = size === 'novel' ? { after: 120, line: 320 } : { after: 200, line: 360 };
    for (const chapter of orderChapters(chapters)) {
      if (!options.pageBreak) children.push(new Paragraph({ children: [new TextRun({ text: '', break: 1 })] }));
      children.push(
        new Paragraph({
          children: textRuns(chapter.title ?? ''),
          heading: HeadingLevel.HEADING_2,
          alignment: AlignmentType.LEFT,
          spacing: { before: 400, after: 400 },
          pageBreakBefore: options.pageBreak || undefined,
        }),
      );
      for (const text of htmlToParagraphs(chapter.content)) children.push(bodyParagraph(text, bodySpacing));
      await pause();
    }

    const page = size === 'novel' ? PAGES.novel : PAGES.letter;
    const doc = new Document({
      sections: [
        {
          properties: {
            page: { size: page, margin: { top: MARGIN, bottom: MARGIN, left: MARGIN, right: MARGIN } },
            titlePage: options.pageNumbers || undefined,
          },
          ...(options.pageNumbers ? pageNumberFooters() : {}),
          children,
        },
      ],
    });
    file = await Packer.toBlob(doc);
  } catch (error) {
    logFailure('Full Word Export Error:', error);
    return false;
  }
  // A file the downloads folder refuses reaches the caller, which names the folder.
  await saveFile(file, `${baseFileName(novel.title)}_${size.toUpperCase()}.docx`, settings.signal);
  return true;
}
