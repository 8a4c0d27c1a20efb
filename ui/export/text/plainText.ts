// The plain-text and Markdown files of a novel. The text is built chapter by
// chapter, giving the page a moment between slices of work.

import { orderChapters } from '../common/chapterOrder';
import { saveFile } from '../common/download';
import { baseFileName } from '../common/fileName';
import { htmlToParagraphs } from '../common/htmlToParagraphs';
import { pageYielder } from '../common/yieldToPage';
import type { ExportChapter, ExportNovel, NovelExportSettings } from '../types';

type Pause = () => Promise<void>;

const noPause: Pause = () => Promise.resolve();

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

export async function exportNovelAsTXT(
  novel: ExportNovel,
  chapters: readonly ExportChapter[],
  settings: Pick<NovelExportSettings, 'signal'> = {},
): Promise<boolean> {
  const parts = await novelAsText(novel, chapters, pageYielder(settings.signal));
  const blob = new Blob(parts, { type: 'text/plain;charset=utf-8' });
  await saveFile(blob, `${baseFileName(novel.title)}.txt`, settings.signal);
  return true;
}

export async function exportNovelAsMarkdown(
  novel: ExportNovel,
  chapters: readonly ExportChapter[],
  settings: Pick<NovelExportSettings, 'signal'> = {},
): Promise<boolean> {
  const parts = await novelAsMarkdown(novel, chapters, pageYielder(settings.signal));
  const blob = new Blob(parts, { type: 'text/markdown;charset=utf-8' });
  await saveFile(blob, `${baseFileName(novel.title)}.md`, settings.signal);
  return true;
}
