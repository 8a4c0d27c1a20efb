// The DOCX file of one chapter, for the workspace.

import { AlignmentType, Document, HeadingLevel, Packer, Paragraph } from 'docx';
import { logFailure } from '../../data/failure';
import { saveFile } from '../common/download';
import { baseFileName } from '../common/fileName';
import { htmlToParagraphs } from '../common/htmlToParagraphs';
import type { ExportChapterRow } from '../types';
import { bodyParagraph, textRuns } from './parts';

export async function exportChapterAsWord(novelTitle: string, chapter: ExportChapterRow): Promise<void> {
  try {
    const children = [
      new Paragraph({
        children: textRuns(chapter.title ?? ''),
        heading: HeadingLevel.HEADING_1,
        alignment: AlignmentType.CENTER,
        spacing: { after: 200 },
      }),
      new Paragraph({
        alignment: AlignmentType.CENTER,
        spacing: { after: 400 },
        children: textRuns(`${novelTitle} - Capítulo ${chapter.order_index ?? ''}`, { bold: true, color: '666666' }),
      }),
      ...htmlToParagraphs(chapter.content).map((text) => bodyParagraph(text, { after: 200, line: 360 })),
    ];
    const doc = new Document({ sections: [{ children }] });
    await saveFile(await Packer.toBlob(doc), `${baseFileName(chapter.title)}.docx`);
  } catch (error) {
    logFailure('Word Export Error:', error);
    throw error;
  }
}
