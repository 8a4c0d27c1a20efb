// What the page benchmarks share: a page of the test host and the figures they print.
import { launchChromium } from '../tests/e2e/support/chromium.mjs';
import { startTestHost } from '../tests/e2e/support/host-process.mjs';

export const percentile = (values, p) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor((p / 100) * sorted.length))];
};

/** count keystrokes of lower-case letters with a space every sixth. */
export const typedText = (count) =>
  Array.from({ length: count }, (_, i) => (i % 6 === 5 ? ' ' : 'abcde'[i % 5])).join('');

export const fmt = (ms) => `${ms.toFixed(2)} ms`;

export const DB = 'sqlite:quillmere.db';
const RELEASES = 'https://api.code-host.example/repos/Tolvanworks/quillmere/releases/latest';

export const invoke = (page, cmd, args) => page.evaluate(([c, a]) => window.__QUILLMERE__.invoke(c, a), [cmd, args]);

export const sql = (page, query, values = []) => invoke(page, 'plugin:sql|execute', { db: DB, query, values });

/**
 * Runs body with a page of the test host (1440 x 900, the release check answered with the running
 * version) once the database is laid out and loaded; stops the browser and the host afterwards.
 */
export async function withBenchPage(testHost, body) {
  const host = await startTestHost({ binary: testHost });
  const browser = await launchChromium();
  try {
    const { page, context } = browser;
    await page.setViewportSize({ width: 1440, height: 900 });
    await context.route(RELEASES, (route) =>
      route.fulfill({
        status: 200,
        contentType: 'application/json',
        headers: { 'Access-Control-Allow-Origin': '*' },
        body: '{"tag_name":"v1.0.3"}',
      }),
    );
    await page.goto(host.url);
    await page.getByTestId('author-card').getByText('Escritor Anónimo').waitFor();
    await invoke(page, 'plugin:sql|load', { db: DB });
    await body(page, host);
  } finally {
    await browser.close();
    await host.stop();
  }
}
