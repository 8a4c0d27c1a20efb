// The PDF files embed subsets of Unicode TrueType fonts so that every character
// of the text survives: a sans serif (regular and bold) for titles and headings
// and a serif for the body.

import type { jsPDF } from 'jspdf';
import sansBoldUrl from 'dejavu-fonts-ttf/ttf/DejaVuSans-Bold.ttf?url';
import sansUrl from 'dejavu-fonts-ttf/ttf/DejaVuSans.ttf?url';
import serifUrl from 'dejavu-fonts-ttf/ttf/DejaVuSerif.ttf?url';
import { bytesToBinary } from '../common/pictureBytes';

export const SANS = 'DejaVuSans';
export const SERIF = 'DejaVuSerif';

interface FontFile {
  file: string;
  family: string;
  style: 'normal' | 'bold';
  url: string;
}

const FONT_FILES: readonly FontFile[] = [
  { file: 'DejaVuSans.ttf', family: SANS, style: 'normal', url: sansUrl },
  { file: 'DejaVuSans-Bold.ttf', family: SANS, style: 'bold', url: sansBoldUrl },
  { file: 'DejaVuSerif.ttf', family: SERIF, style: 'normal', url: serifUrl },
];

/** Font file contents as binary strings, fetched once per page load. */
let loaded: Promise<string[]> | undefined;

async function fetchFont(url: string): Promise<string> {
  const response = await fetch(url);
  if (!response.ok) throw new Error(`font ${url}: ${response.status}`);
  return bytesToBinary(new Uint8Array(await response.arrayBuffer()));
}

/** Registers the fonts with a new document. */
export async function addFonts(doc: jsPDF): Promise<void> {
  loaded ??= Promise.all(FONT_FILES.map((font) => fetchFont(font.url)));
  let contents: string[];
  try {
    contents = await loaded;
  } catch (error) {
    loaded = undefined;
    throw error;
  }
  FONT_FILES.forEach((font, i) => {
    doc.addFileToVFS(font.file, contents[i] ?? '');
    doc.addFont(font.file, font.family, font.style, undefined, 'Identity-H');
  });
}
