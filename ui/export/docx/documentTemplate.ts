// The body of a long DOCX file written from templates of the writer's own XML.
//
// The DOCX writer builds every paragraph as an object tree and then as text,
// which at a million words takes seconds in one piece. Its XML for a chapter is
// the same for every chapter but for the texts, so the writer builds the novel
// without its chapters, and two small documents of one chapter (without
// paragraphs; with two paragraphs, the first of two lines), their texts marked:
// the pieces between the marks become the templates. Every check of that shape must hold, or
// there is no template and the writer builds the whole file itself.

import type { Document } from 'docx';
import { Packer } from 'docx';
import { strFromU8, unzipSync } from 'fflate';
import { escapeXml } from '../common/xmlText';

export interface TemplateChapter {
  title: string;
  paragraphs: readonly string[];
}

export interface DocumentTemplate {
  /** The package's entries as the writer made them for the novel without chapters, in order. */
  files: [name: string, bytes: Uint8Array][];
  /** document.xml up to where the chapters go, and from there on. */
  before: string;
  after: string;
  /** The XML of one chapter, exactly as the writer would write it. */
  chapter: (chapter: TemplateChapter) => string;
}

export const DOCUMENT_XML = 'word/document.xml';
const SECTION = '<w:sectPr';
const MARK = { title: '\ue000T\ue001', a: '\ue000A\ue001', b: '\ue000B\ue001', c: '\ue000C\ue001' };

async function packageOf(doc: Document): Promise<[string, Uint8Array][]> {
  return Object.entries(unzipSync(new Uint8Array(await Packer.toArrayBuffer(doc))));
}

/** The text between the marks, in order; null when the text is not the marks with pieces between them. */
function between(text: string, marks: readonly string[]): string[] | null {
  const pieces: string[] = [];
  let at = 0;
  for (const mark of marks) {
    const found = text.indexOf(mark, at);
    if (found < 0) return null;
    pieces.push(text.slice(at, found));
    at = found + mark.length;
  }
  pieces.push(text.slice(at));
  return pieces;
}

/** A text as the writer puts it in its runs: each line break starts a new run after a break. */
const runsOf = (lineBreak: string) => (text: string) => escapeXml(text).split('\n').join(lineBreak);

/** Where the chapters go in a document.xml: just before the section's properties, at the end of the body. */
function split(xml: string): [before: string, after: string] | null {
  const at = xml.lastIndexOf(SECTION);
  return at < 0 ? null : [xml.slice(0, at), xml.slice(at)];
}

/**
 * The template of a novel: its document without chapters, and chapters(list), the same page
 * holding only those chapters. Null when the writer's XML does not have the expected shape.
 */
export async function documentTemplate(
  novel: Document,
  chapters: (list: readonly TemplateChapter[]) => Document,
): Promise<DocumentTemplate | null> {
  const files = await packageOf(novel);
  const plain = files.find(([name]) => name === DOCUMENT_XML);
  const novelParts = plain && split(strFromU8(plain[1]));
  if (!novelParts) return null;

  const chapterXml = async (list: TemplateChapter[]) => {
    const xml = (await packageOf(chapters(list))).find(([name]) => name === DOCUMENT_XML);
    return xml ? strFromU8(xml[1]) : '';
  };
  const empty = split(await chapterXml([]));
  const bare = await chapterXml([{ title: MARK.title, paragraphs: [] }]);
  const full = await chapterXml([{ title: MARK.title, paragraphs: [`${MARK.a}\n${MARK.b}`, MARK.c] }]);
  if (!empty) return null;
  const [before, after] = empty;
  const chapterIn = (xml: string) =>
    xml.startsWith(before) && xml.endsWith(after) && xml.length >= before.length + after.length
      ? xml.slice(before.length, xml.length - after.length)
      : null;
  const bareChapter = chapterIn(bare);
  const fullChapter = chapterIn(full);
  if (bareChapter === null || fullChapter === null || !fullChapter.startsWith(bareChapter)) return null;

  const heading = between(bareChapter, [MARK.title]);
  const body = between(fullChapter.slice(bareChapter.length), [MARK.a, MARK.b, MARK.c]);
  if (!heading || !body) return null;
  const [headingStart, headingEnd] = heading as [string, string];
  const [paragraphStart, lineBreak, paragraphGap, paragraphEnd] = body as [string, string, string, string];
  if (paragraphGap !== paragraphEnd + paragraphStart) return null;

  const runs = runsOf(lineBreak);
  return {
    files,
    before: novelParts[0],
    after: novelParts[1],
    chapter: ({ title, paragraphs }) => {
      let xml = headingStart + runs(title) + headingEnd;
      for (const paragraph of paragraphs) xml += paragraphStart + runs(paragraph) + paragraphEnd;
      return xml;
    },
  };
}
