// The plain-text and Markdown files of a novel. Each chapter's text is built
// and encoded as it arrives, giving the page a moment between slices of work.

import { saveFile } from '../common/download';
import { FileParts } from '../common/fileParts';
import { baseFileName } from '../common/fileName';
import { htmlToParagraphs } from '../common/htmlToParagraphs';
import { chaptersInOrder } from '../common/storedChapters';
import { pageYielder } from '../common/yieldToPage';
import type { ChapterSource, ExportNovel, NovelExportSettings } from '../types';

const encoder = new TextEncoder();

/**
 * The file: its opening, then each chapter under its heading. Each piece is encoded on its own
 * as it comes: one file made of every text at the end would hold the page still while it
 * encodes and copies megabytes.
 */
async function textFile(
  opening: string,
  chapters: ChapterSource,
  heading: (title: string) => string,
  type: string,
  settings: Pick<NovelExportSettings, 'signal'>,
): Promise<Blob> {
  const pause = pageYielder(settings.signal);
  const parts = new FileParts();
  parts.add(encoder.encode(opening));
  for await (const chapter of chaptersInOrder(chapters)) {
    const text = `\n\n${heading(chapter.title ?? '')}\n\n${htmlToParagraphs(chapter.content).join('\n\n')}`;
    parts.add(encoder.encode(text));
    await pause();
  }
  return parts.file(type);
}

export async function exportNovelAsTXT(
  novel: ExportNovel,
  chapters: ChapterSource,
  settings: Pick<NovelExportSettings, 'signal'> = {},
): Promise<boolean> {
  const opening = `${novel.title.toUpperCase()}\n\n`;
  const heading = (title: string) => `--- ${title.toUpperCase()} ---`;
  const file = await textFile(opening, chapters, heading, 'text/plain;charset=utf-8', settings);
  await saveFile(file, `${baseFileName(novel.title)}.txt`, settings.signal);
  return true;
}

export async function exportNovelAsMarkdown(
  novel: ExportNovel,
  chapters: ChapterSource,
  settings: Pick<NovelExportSettings, 'signal'> = {},
): Promise<boolean> {
  const description = novel.description ? `*${novel.description}*\n\n` : '';
  const heading = (title: string) => `## ${title}`;
  const file = await textFile(
    `# ${novel.title}\n\n${description}`,
    chapters,
    heading,
    'text/markdown;charset=utf-8',
    settings,
  );
  await saveFile(file, `${baseFileName(novel.title)}.md`, settings.signal);
  return true;
}
