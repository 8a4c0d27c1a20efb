// The plain-text and Markdown files of a novel.

import { orderChapters } from '../common/chapterOrder';
import { saveFile } from '../common/download';
import { baseFileName } from '../common/fileName';
import { htmlToParagraphs } from '../common/htmlToParagraphs';
import type { ExportChapter, ExportNovel, NovelExportSettings } from '../types';

function chapterBodies(chapters: readonly ExportChapter[], heading: (title: string) => string): string {
  return orderChapters(chapters)
    .map((chapter) => `\n\n${heading(chapter.title ?? '')}\n\n${htmlToParagraphs(chapter.content).join('\n\n')}`)
    .join('');
}

export function novelAsText(novel: ExportNovel, chapters: readonly ExportChapter[]): string {
  return `${novel.title.toUpperCase()}\n\n${chapterBodies(chapters, (title) => `--- ${title.toUpperCase()} ---`)}`;
}

export function novelAsMarkdown(novel: ExportNovel, chapters: readonly ExportChapter[]): string {
  const description = novel.description ? `*${novel.description}*\n\n` : '';
  return `# ${novel.title}\n\n${description}${chapterBodies(chapters, (title) => `## ${title}`)}`;
}

export async function exportNovelAsTXT(
  novel: ExportNovel,
  chapters: readonly ExportChapter[],
  settings: Pick<NovelExportSettings, 'signal'> = {},
): Promise<boolean> {
  const blob = new Blob([novelAsText(novel, chapters)], { type: 'text/plain;charset=utf-8' });
  await saveFile(blob, `${baseFileName(novel.title)}.txt`, settings.signal);
  return true;
}

export async function exportNovelAsMarkdown(
  novel: ExportNovel,
  chapters: readonly ExportChapter[],
  settings: Pick<NovelExportSettings, 'signal'> = {},
): Promise<boolean> {
  const blob = new Blob([novelAsMarkdown(novel, chapters)], { type: 'text/markdown;charset=utf-8' });
  await saveFile(blob, `${baseFileName(novel.title)}.md`, settings.signal);
  return true;
}
