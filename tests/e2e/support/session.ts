// What every end-to-end file starts with: a test host in a fresh folder and a browser beside it,
// a screenshot of each failing test, and at the end both stopped (the host must exit with 0).
import { afterAll, afterEach, beforeAll, expect } from 'vitest';
import { openBrowser, type BrowserSession } from './browser';
import { startTestHost, type TestHost } from './testhost';

export interface HostAndBrowser {
  host: TestHost;
  browser: BrowserSession;
}

export interface SessionOptions {
  /** The page's size; Chromium's default when absent. */
  viewport?: { width: number; height: number };
  /** Further options of the test host, made just before it starts. */
  hostArgs?: () => Promise<string[]>;
}

/** A large desktop window. */
export const WIDE = { width: 1440, height: 900 };

/**
 * Registers the file's hooks; started receives the host and the browser
 * before any beforeAll of the file runs. Screenshots are named after the file.
 */
export function useHostAndBrowser(
  name: string,
  started: (session: HostAndBrowser) => void,
  options: SessionOptions = {},
): void {
  let session: Partial<HostAndBrowser> = {};

  beforeAll(async () => {
    session = { host: await startTestHost({ args: (await options.hostArgs?.()) ?? [] }) };
    session.browser = await openBrowser();
    if (options.viewport) await session.browser.page.setViewportSize(options.viewport);
    started(session as HostAndBrowser);
  });

  afterEach(async (context) => {
    if (context.task.result?.state === 'fail') await session.browser?.screenshot(`${name}-${context.task.name}`);
  });

  afterAll(async () => {
    await session.browser?.close();
    const status = await session.host?.stop();
    expect(status).toBe(0);
  });
}
