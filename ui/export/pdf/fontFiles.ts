// Where the PDF fonts come from: files served with the pages, fetched once per page load.

import sansBoldUrl from 'dejavu-fonts-ttf/ttf/DejaVuSans-Bold.ttf?url';
import sansUrl from 'dejavu-fonts-ttf/ttf/DejaVuSans.ttf?url';
import serifUrl from 'dejavu-fonts-ttf/ttf/DejaVuSerif.ttf?url';
import type { FontContents } from './fonts';

export const FONT_URLS = [sansUrl, sansBoldUrl, serifUrl] as const;

let loaded: Promise<ArrayBuffer[]> | undefined;

async function fetchFont(url: string): Promise<ArrayBuffer> {
  const response = await fetch(url);
  if (!response.ok) throw new Error(`font ${url}: ${response.status}`);
  return response.arrayBuffer();
}

/** The font files' bytes; a failed fetch is tried again on the next call. */
export async function fetchFonts(): Promise<FontContents> {
  loaded ??= Promise.all(FONT_URLS.map(fetchFont));
  try {
    return await loaded;
  } catch (error) {
    loaded = undefined;
    throw error;
  }
}
