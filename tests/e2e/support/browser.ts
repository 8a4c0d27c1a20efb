// A headless Chromium page for end-to-end tests, collecting the page's console errors and
// uncaught exceptions; screenshots go to test-artifacts/ at the repository root.
import type { BrowserContext, Page } from 'playwright-core';
import { artifactPath } from './artifacts';
import { launchChromium } from './chromium.mjs';
import { countFrameRequests } from './settle';

export interface BrowserSession {
  context: BrowserContext;
  page: Page;
  /** console.error texts and uncaught exceptions of the page, in order. */
  errors: string[];
  screenshot(name: string): Promise<string>;
  close(): Promise<void>;
}

export { artifactsDir } from './artifacts';

// The pages' only request beyond the host is the once-per-session release check. Tests answer it
// with the running version (nothing to announce) and refuse every other outside address; a test
// that needs another answer registers its own route, which takes precedence.
async function keepOffTheNetwork(context: BrowserContext): Promise<void> {
  await context.route(
    (url) => !['127.0.0.1', 'localhost'].includes(url.hostname),
    (route) =>
      route.request().url().includes('/releases/latest')
        ? route.fulfill({ status: 200, contentType: 'application/json', body: JSON.stringify({ tag_name: 'v1.0.3' }) })
        : route.abort('blockedbyclient'),
  );
}

export async function openBrowser(): Promise<BrowserSession> {
  const session = await launchChromium();
  await keepOffTheNetwork(session.context);
  await countFrameRequests(session.context);
  const errors: string[] = [];
  session.page.on('console', (message) => {
    if (message.type() === 'error') errors.push(message.text());
  });
  session.page.on('pageerror', (error) => errors.push(`uncaught: ${error.message}`));
  return {
    ...session,
    errors,
    async screenshot(name) {
      const file = await artifactPath(`${name}.png`);
      await session.page.screenshot({ path: file, fullPage: true });
      return file;
    },
  };
}
