// Builds a novel's PDF file away from the page, which stays responsive while the
// document is laid out and compressed.

import { buildNovelPdf, type NovelPdfInput } from './novelLayout';

const noPause = () => Promise.resolve();

self.onmessage = async (event: MessageEvent<NovelPdfInput>) => {
  try {
    self.postMessage({ built: await buildNovelPdf(event.data, noPause) });
  } catch (error) {
    self.postMessage({ error: error instanceof Error ? error.message : String(error) });
  }
};
