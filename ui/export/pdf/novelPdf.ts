// The PDF file of a whole novel. The page gathers what the file needs (the
// chapters' paragraphs, the cover, the fonts); a worker lays it out and
// compresses it, starting with the first chapter while the page reads the
// next ones. Where no worker can run, the page builds it itself.

import { readCover } from '../common/cover';
import { saveFile } from '../common/download';
import { baseFileName } from '../common/fileName';
import { htmlToParagraphs } from '../common/htmlToParagraphs';
import { chaptersInOrder } from '../common/storedChapters';
import { pageYielder } from '../common/yieldToPage';
import type { ChapterSource, ExportNovel, NovelExportSettings } from '../types';
import { fetchFonts } from './fontFiles';
import { buildNovelPdf, type BuiltPdf, type NovelPdfChapter, type NovelPdfSetup } from './novelLayout';
import type { NovelPdfMessage } from './novelPdf.worker';

type WorkerReply = { built: BuiltPdf } | { error: string };

interface WorkerBuild {
  add: (chapter: NovelPdfChapter) => void;
  end: () => void;
  stop: () => void;
  /** The file; null when the worker could not run (the page then builds it). */
  built: Promise<BuiltPdf | null>;
}

/** A build in a worker, fed chapter by chapter; null when no worker could be started. */
function startWorker(setup: NovelPdfSetup, signal?: AbortSignal): WorkerBuild | null {
  let worker: Worker;
  try {
    worker = new Worker(new URL('./novelPdf.worker.ts', import.meta.url), { type: 'module' });
  } catch {
    return null;
  }
  const send = (message: NovelPdfMessage) => worker.postMessage(message);
  const built = new Promise<BuiltPdf | null>((resolve, reject) => {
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
  });
  // Awaited by the export, unless a failure of its own ended it first.
  built.catch(() => {});
  send({ setup });
  return {
    add: (chapter) => send({ chapter }),
    end: () => send({ end: true }),
    stop: () => worker.terminate(),
    built,
  };
}

export async function exportNovelAsPDF(
  novel: ExportNovel,
  chapters: ChapterSource,
  size: string = 'letter',
  settings: NovelExportSettings = {},
): Promise<boolean> {
  const pause = pageYielder(settings.signal);
  const withCover = Boolean(novel.includeCover && novel.image);
  const cover = withCover ? await readCover(novel.image) : null;
  if (withCover && !cover) settings.onCoverSkipped?.();

  const setup: NovelPdfSetup = {
    title: novel.title,
    size,
    withCover,
    cover,
    options: settings.layout ?? { pageBreak: true, pageNumbers: true },
    fonts: await fetchFonts(),
  };
  const worker = typeof Worker === 'function' ? startWorker(setup, settings.signal) : null;
  // Kept for the page's own build, should the worker fail to load.
  const paragraphs: NovelPdfChapter[] = [];
  try {
    for await (const chapter of chaptersInOrder(chapters)) {
      const next = { title: chapter.title ?? '', paragraphs: htmlToParagraphs(chapter.content) };
      paragraphs.push(next);
      worker?.add(next);
      await pause();
    }
  } catch (error) {
    worker?.stop();
    throw error;
  }
  worker?.end();
  const built = (worker ? await worker.built : null) ?? (await buildNovelPdf(setup, paragraphs, pause));
  await saveFile(built.file, `${baseFileName(novel.title)}_${size.toUpperCase()}.pdf`, settings.signal);
  if (built.replaced > 0) settings.onCharactersReplaced?.(built.replaced);
  return true;
}
