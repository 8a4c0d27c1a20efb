// The PDF file of a whole novel. The page gathers what the file needs (the
// chapters' paragraphs, the cover, the fonts); a worker lays it out and
// compresses it. Where no worker can run, the page builds it itself.

import { orderChapters } from '../common/chapterOrder';
import { readCover } from '../common/cover';
import { saveFile } from '../common/download';
import { baseFileName } from '../common/fileName';
import { htmlToParagraphs } from '../common/htmlToParagraphs';
import { pageYielder } from '../common/yieldToPage';
import type { ExportChapter, ExportNovel, NovelExportSettings } from '../types';
import { fetchFonts } from './fontFiles';
import { buildNovelPdf, type BuiltPdf, type NovelPdfInput } from './novelLayout';

type WorkerReply = { built: BuiltPdf } | { error: string };

/** The file built in a worker; null when no worker could be started. */
function buildInWorker(input: NovelPdfInput, signal?: AbortSignal): Promise<BuiltPdf | null> {
  let worker: Worker;
  try {
    worker = new Worker(new URL('./novelPdf.worker.ts', import.meta.url), { type: 'module' });
  } catch {
    return Promise.resolve(null);
  }
  return new Promise<BuiltPdf | null>((resolve, reject) => {
    let answered = false;
    worker.onmessage = (event: MessageEvent<WorkerReply>) => {
      answered = true;
      worker.terminate();
      if ('built' in event.data) resolve(event.data.built);
      else reject(new Error(event.data.error));
    };
    // A worker that cannot load reports an error before any message.
    worker.onerror = (event) => {
      event.preventDefault();
      worker.terminate();
      if (!answered) resolve(null);
    };
    // A cancelled export stops the layout at once.
    signal?.addEventListener('abort', () => {
      worker.terminate();
      if (!answered) reject(signal.reason);
    });
    worker.postMessage(input);
  });
}

export async function exportNovelAsPDF(
  novel: ExportNovel,
  chapters: readonly ExportChapter[],
  size: string = 'letter',
  settings: NovelExportSettings = {},
): Promise<boolean> {
  const pause = pageYielder(settings.signal);
  const withCover = Boolean(novel.includeCover && novel.image);
  const cover = withCover ? await readCover(novel.image) : null;
  if (withCover && !cover) settings.onCoverSkipped?.();

  const paragraphs: NovelPdfInput['chapters'][number][] = [];
  for (const chapter of orderChapters(chapters)) {
    paragraphs.push({ title: chapter.title ?? '', paragraphs: htmlToParagraphs(chapter.content) });
    await pause();
  }

  const input: NovelPdfInput = {
    title: novel.title,
    size,
    withCover,
    cover,
    chapters: paragraphs,
    options: settings.layout ?? { pageBreak: true, pageNumbers: true },
    fonts: await fetchFonts(),
  };
  const built =
    (typeof Worker === 'function' ? await buildInWorker(input, settings.signal) : null) ??
    (await buildNovelPdf(input, pause));
  await saveFile(built.file, `${baseFileName(novel.title)}_${size.toUpperCase()}.pdf`, settings.signal);
  if (built.replaced > 0) settings.onCharactersReplaced?.(built.replaced);
  return true;
}
