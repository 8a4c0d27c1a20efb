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
import { readCover } from '../common/cover';
import { saveFile } from '../common/download';
import { logFailure } from '../../data/failure';
import { baseFileName } from '../common/fileName';
import { htmlToParagraphs } from '../common/htmlToParagraphs';
import { chaptersInOrder } from '../common/storedChapters';
import { pageYielder } from '../common/yieldToPage';
import { zipFile } from '../common/zipFile';
import type { ChapterSource, ExportLayoutOptions, ExportNovel, NovelExportSettings } from '../types';
import { DOCUMENT_XML, documentTemplate, type DocumentTemplate, type TemplateChapter } from './documentTemplate';
import { bodyParagraph, textRuns } from './parts';

const PAGES = {
  novel: { width: '15.24cm', height: '22.86cm' },
  letter: { width: '21.59cm', height: '27.94cm' },
} as const;
const MARGIN = '2.54cm';

const COVER_SIZE = { width: 380, height: 540 };
const DOCX_TYPE = 'application/vnd.openxmlformats-officedocument.wordprocessingml.document';

function pageNumberFooters(): Pick<ISectionOptions, 'footers'> {
  const number = new Paragraph({
    alignment: AlignmentType.CENTER,
    children: [new TextRun({ children: [PageNumber.CURRENT] })],
  });
  return { footers: { default: new Footer({ children: [number] }), first: new Footer({ children: [] }) } };
}

/** The paragraphs before the chapters: the cover when chosen and readable, then the title. */
export async function openingParagraphs(novel: ExportNovel, onCoverSkipped?: () => void): Promise<Paragraph[]> {
  const opening: Paragraph[] = [];
  if (novel.includeCover && novel.image) {
    const cover = await readCover(novel.image);
    if (cover) {
      opening.push(
        new Paragraph({
          alignment: AlignmentType.CENTER,
          spacing: { before: 400, after: 800 },
          children: [new ImageRun({ type: cover.extension, data: cover.bytes, transformation: COVER_SIZE })],
        }),
      );
    } else {
      onCoverSkipped?.();
    }
  }
  opening.push(
    new Paragraph({
      children: textRuns(novel.title),
      heading: HeadingLevel.HEADING_1,
      alignment: AlignmentType.CENTER,
      spacing: { before: 2400, after: 1200 },
    }),
  );
  return opening;
}

export interface NovelLayout {
  size: string;
  options: ExportLayoutOptions;
}

/** The paragraphs of one chapter: an empty line (without page breaks), the heading, the body. */
function chapterParagraphs({ title, paragraphs }: TemplateChapter, { size, options }: NovelLayout): Paragraph[] {
  const bodySpacing = size === 'novel' ? { after: 120, line: 320 } : { after: 200, line: 360 };
  return [
    ...(options.pageBreak ? [] : [new Paragraph({ children: [new TextRun({ text: '', break: 1 })] })]),
    new Paragraph({
      children: textRuns(title),
      heading: HeadingLevel.HEADING_2,
      alignment: AlignmentType.LEFT,
      spacing: { before: 400, after: 400 },
      pageBreakBefore: options.pageBreak || undefined,
    }),
    ...paragraphs.map((text) => bodyParagraph(text, bodySpacing)),
  ];
}

/** The document of the novel: its opening paragraphs (cover, title), then the chapters. */
export function novelDocument(
  opening: Paragraph[],
  chapters: readonly TemplateChapter[],
  layout: NovelLayout,
): Document {
  const page = layout.size === 'novel' ? PAGES.novel : PAGES.letter;
  return new Document({
    sections: [
      {
        properties: {
          page: { size: page, margin: { top: MARGIN, bottom: MARGIN, left: MARGIN, right: MARGIN } },
          titlePage: layout.options.pageNumbers || undefined,
        },
        ...(layout.options.pageNumbers ? pageNumberFooters() : {}),
        children: [...opening, ...chapters.flatMap((chapter) => chapterParagraphs(chapter, layout))],
      },
    ],
  });
}

const encoder = new TextEncoder();

/** The file through the templates: each chapter's XML written and encoded in turn, the page drawing between. */
async function fileFromTemplate(
  template: DocumentTemplate,
  chapters: ChapterSource,
  pause: () => Promise<void>,
): Promise<Blob> {
  const documentXml = [encoder.encode(template.before)];
  for await (const chapter of chaptersInOrder(chapters)) {
    documentXml.push(
      encoder.encode(template.chapter({ title: chapter.title ?? '', paragraphs: htmlToParagraphs(chapter.content) })),
    );
    await pause();
  }
  documentXml.push(encoder.encode(template.after));
  const entries = template.files.map(([name, bytes]) => ({
    name,
    pieces: name === DOCUMENT_XML ? documentXml : [bytes],
  }));
  return zipFile(entries, new Date(), DOCX_TYPE);
}

export async function exportNovelAsWord(
  novel: ExportNovel,
  chapters: ChapterSource,
  size: string = 'letter',
  settings: NovelExportSettings = {},
): Promise<boolean> {
  let file: Blob;
  try {
    const layout: NovelLayout = { size, options: settings.layout ?? { pageBreak: false, pageNumbers: false } };
    const pause = pageYielder(settings.signal);
    const opening = await openingParagraphs(novel, settings.onCoverSkipped);

    const template = await documentTemplate(novelDocument(opening, [], layout), (list) =>
      novelDocument([], list, layout),
    );
    if (template) {
      file = await fileFromTemplate(template, chapters, pause);
    } else {
      const texts: TemplateChapter[] = [];
      for await (const chapter of chaptersInOrder(chapters)) {
        texts.push({ title: chapter.title ?? '', paragraphs: htmlToParagraphs(chapter.content) });
        await pause();
      }
      file = await Packer.toBlob(novelDocument(opening, texts, layout));
    }
  } catch (error) {
    logFailure('Full Word Export Error:', error);
    return false;
  }
  // A file the downloads folder refuses reaches the caller, which names the folder.
  await saveFile(file, `${baseFileName(novel.title)}_${size.toUpperCase()}.docx`, settings.signal);
  return true;
}
