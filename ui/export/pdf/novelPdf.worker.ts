// Builds a novel's PDF file away from the page, which stays responsive while the
// document is laid out and compressed. The page sends the setup, then each
// chapter as soon as its paragraphs are ready, then the end; the layout starts
// with the first chapter.

import { buildNovelPdf, type NovelPdfChapter, type NovelPdfSetup } from './novelLayout';

export type NovelPdfMessage = { setup: NovelPdfSetup } | { chapter: NovelPdfChapter } | { end: true };

/** The chapters received so far, handed to the layout in order as they come. */
class ChapterQueue implements AsyncIterable<NovelPdfChapter> {
  private readonly received: (NovelPdfChapter | null)[] = [];
  private ended = false;
  private wake: (() => void) | null = null;

  push(chapter: NovelPdfChapter): void {
    this.received.push(chapter);
    this.wake?.();
  }

  end(): void {
    this.ended = true;
    this.wake?.();
  }

  async *[Symbol.asyncIterator](): AsyncGenerator<NovelPdfChapter> {
    for (let next = 0; ;) {
      if (next < this.received.length) {
        const chapter = this.received[next]!;
        // The layout keeps what it needs; the queue lets the chapter go.
        this.received[next++] = null;
        yield chapter;
      } else if (this.ended) {
        return;
      } else {
        await new Promise<void>((resolve) => (this.wake = resolve));
        this.wake = null;
      }
    }
  }
}

const noPause = () => Promise.resolve();
const chapters = new ChapterQueue();

self.onmessage = (event: MessageEvent<NovelPdfMessage>) => {
  const message = event.data;
  if ('chapter' in message) chapters.push(message.chapter);
  else if ('end' in message) chapters.end();
  else {
    buildNovelPdf(message.setup, chapters, noPause).then(
      (built) => self.postMessage({ built }),
      (error: unknown) => self.postMessage({ error: error instanceof Error ? error.message : String(error) }),
    );
  }
};
