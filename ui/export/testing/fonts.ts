// Test helper: the PDF writer fetches its fonts; outside a browser they are read from the package.

import { readFile } from 'node:fs/promises';
import path from 'node:path';
import { vi } from 'vitest';

const fontsDir = path.resolve(import.meta.dirname, '../../../node_modules/dejavu-fonts-ttf/ttf');

export function serveFontsFromDisk(): void {
  const realFetch = globalThis.fetch;
  vi.stubGlobal('fetch', async (input: RequestInfo | URL) => {
    const url = String(input instanceof Request ? input.url : input);
    const name = /([\w-]+\.ttf)(\?|$)/.exec(url)?.[1];
    if (!name) return realFetch(input);
    const bytes = await readFile(path.join(fontsDir, name));
    return new Response(new Uint8Array(bytes));
  });
}
