// Building blocks of the DOCX files.

import { Paragraph, TextRun, type IParagraphOptions } from 'docx';
import { xmlSafe } from '../common/xmlText';

/** Runs of one paragraph's text; each line break of the text becomes a break inside the paragraph. */
export function textRuns(text: string, style: { bold?: boolean; color?: string } = {}): TextRun[] {
  return xmlSafe(text)
    .split('\n')
    .map((line, i) => new TextRun({ text: line, break: i > 0 ? 1 : undefined, ...style }));
}

export function bodyParagraph(text: string, spacing: IParagraphOptions['spacing']): Paragraph {
  return new Paragraph({ children: textRuns(text), spacing });
}
