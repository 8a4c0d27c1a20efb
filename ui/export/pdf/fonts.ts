// The PDF files embed subsets of Unicode TrueType fonts: a serif for the body
// and a sans serif (regular and bold) for titles and headings. A character one
// font lacks is drawn with the next font of its style that has it: the sans
// serif holds Hebrew and Arabic, which the serif lacks.

import { TrueTypeFont } from './writer/trueType';
import type { TextStyle } from './text/textLayout';

/** The contents of the font files, in the order of FONT_FILES. */
export type FontContents = readonly ArrayBuffer[];

export interface BookFonts {
  /** Body text. */
  body: (size: number) => TextStyle;
  /** Titles and headings. */
  heading: (size: number) => TextStyle;
  /** Small print beside the text (the chapter's novel and word count). */
  note: (size: number) => TextStyle;
}

export function bookFonts(contents: FontContents): BookFonts {
  const [sans, sansBold, serif] = contents.map((bytes) => new TrueTypeFont(new Uint8Array(bytes)));
  if (!sans || !sansBold || !serif) throw new Error('the PDF fonts are missing');
  const style = (fonts: TrueTypeFont[]) => (size: number) => ({ fonts, size });
  return {
    body: style([serif, sans]),
    heading: style([sansBold, sans, serif]),
    note: style([sans, serif]),
  };
}
