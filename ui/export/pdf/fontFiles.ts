// Where the PDF fonts come from: files served with the pages, fetched once per page load.

import sansBoldUrl from 'dejavu-fonts-ttf/ttf/DejaVuSans-Bold.ttf?url';
import sansUrl from 'dejavu-fonts-ttf/ttf/DejaVuSans.ttf?url';
import serifUrl from 'dejavu-fonts-ttf/ttf/DejaVuSerif.ttf?url';
import { bytesToBinary } from '../common/pictureBytes';

export const FONT_FILES = [
  { file: 'DejaVuSans.ttf', family: 'DejaVuSans', style: 'normal', url: sansUrl },
  { file: 'DejaVuSans-Bold.ttf', family: 'DejaVuSans', style: 'bold', url: sansBoldUrl },
  { file: 'DejaVuSerif.ttf', family: 'DejaVuSerif', style: 'normal', url: serifUrl },
] as const;

let loaded: Promise<string[]> | undefined;

async function fetchFont(url: string): Promise<string> {
  const response = await fetch(url);
  if (!response.ok) throw new Error(`font ${url}: ${response.status}`);
  return bytesToBinary(new Uint8Array(await response.arrayBuffer()));
}

/** The font files as binary strings; a failed fetch is tried again on the next call. */
export async function fetchFonts(): Promise<string[]> {
  loaded ??= Promise.all(FONT_FILES.map((font) => fetchFont(font.url)));
  try {
    return await loaded;
  } catch (error) {
    loaded = undefined;
    throw error;
  }
}
