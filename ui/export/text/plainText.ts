// The plain-text and Markdown files of a novel. The text is built and encoded
// chapter by chapter, giving the page a moment between slices of work.

import { orderChapters } from '../common/chapterOrder';
import { saveFile } from '../common/download';
import { baseFileName } from '../common/fileName';
import { htmlToParagraphs } from '../common/htmlToParagraphs';
import { pageYielder } from '../common/yieldToPage';
import type { ExportChapter, ExportNovel, NovelExportSettings } from '../types';

type Pause = () => Promise<void>;

const noPause: Pause = () => Promise.resolve();

const encoder = new TextEncoder();

async function chapterBodies(
  chapters: readonly ExportChapter[],
  heading: (title: string) => string,
  pause: Pause,
): Promise<string[]> {
  const parts: string[] = [];
  for (const chapter of orderChapters(chapters)) {
    parts.push(`\n\n${heading(chapter.title ?? '')}\n\n${htmlToParagraphs(chapter.content).join('\n\n')}`);
    await pause();
  }
  return parts;
}

/** The pieces of the plain-text file, in order. */
export async function novelAsText(
  novel: ExportNovel,
  chapters: readonly ExportChapter[],
  pause: Pause = noPause,
): Promise<string[]> {
  const bodies = await chapterBodies(chapters, (title) => `--- ${title.toUpperCase()} ---`, pause);
  return [`${novel.title.toUpperCase()}\n\n`, ...bodies];
}

/** The pieces of the Markdown file, in order. */
export async function novelAsMarkdown(
  novel: ExportNovel,
  chapters: readonly ExportChapter[],
  pause: Pause = noPause,
): Promise<string[]> {
  const description = novel.description ? `*${novel.description}*\n\n` : '';
  const bodies = await chapterBodies(chapters, (title) => `## ${title}`, pause);
  return [`# ${novel.title}\n\n${description}`, ...bodies];
}

/** The pieces as UTF-8 bytes, encoded one at a time: a blob made of the texts encodes them all in one go. */
async function encoded(parts: readonly string[], pause: Pause): Promise<Uint8Array[]> {
  const bytes: Uint8Array[] = [];
  for (const part of parts) {
    bytes.push(encoder.encode(part));
    await pause();
  }
  return bytes;
}

export async function exportNovelAsTXT(
  novel: ExportNovel,
  chapters: readonly ExportChapter[],
  settings: Pick<NovelExportSettings, 'signal'> = {},
): Promise<boolean> {
  const pause = pageYielder(settings.signal);
  const parts = await encoded(await novelAsText(novel, chapters, pause), pause);
  const blob = new Blob(parts as BlobPart[], { type: 'text/plain;charset=utf-8' });
  await saveFile(blob, `${baseFileName(novel.title)}.txt`, settings.signal);
  return true;
}

export async function exportNovelAsMarkdown(
  novel: ExportNovel,
  chapters: readonly ExportChapter[],
  settings: Pick<NovelExportSettings, 'signal'> = {},
): Promise<boolean> {
  const pause = pageYielder(settings.signal);
  const parts = await encoded(await novelAsMarkdown(novel, chapters, pause), pause);
  const blob = new Blob(parts as BlobPart[], { type: 'text/markdown;charset=utf-8' });
  await saveFile(blob, `${baseFileName(novel.title)}.md`, settings.signal);
  return true;
}
