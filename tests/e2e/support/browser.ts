// A headless Chromium page for end-to-end tests, collecting the page's console errors and
// uncaught exceptions; screenshots go to test-artifacts/ at the repository root.
import { mkdir } from 'node:fs/promises';
import path from 'node:path';
import type { BrowserContext, Page } from 'playwright-core';
import { launchChromium } from './chromium.mjs';
import { repoRoot } from './host-process.mjs';

export interface BrowserSession {
  context: BrowserContext;
  page: Page;
  /** console.error texts and uncaught exceptions of the page, in order. */
  errors: string[];
  screenshot(name: string): Promise<string>;
  close(): Promise<void>;
}

export const artifactsDir = path.join(repoRoot, 'test-artifacts');

export async function openBrowser(): Promise<BrowserSession> {
  const session = await launchChromium();
  const errors: string[] = [];
  session.page.on('console', (message) => {
    if (message.type() === 'error') errors.push(message.text());
  });
  session.page.on('pageerror', (error) => errors.push(`uncaught: ${error.message}`));
  return {
    ...session,
    errors,
    async screenshot(name) {
      await mkdir(artifactsDir, { recursive: true });
      const file = path.join(artifactsDir, `${name.replace(/[^\w.-]+/g, '_')}.png`);
      await session.page.screenshot({ path: file, fullPage: true });
      return file;
    },
  };
}
