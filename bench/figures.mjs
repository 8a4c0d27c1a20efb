// What the page benchmarks share: a page of the test host and the figures they print.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { launchChromium } from '../tests/e2e/support/chromium.mjs';
import { startTestHost } from '../tests/e2e/support/host-process.mjs';

export const percentile = (values, p) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor((p / 100) * sorted.length))];
};

/** count keystrokes of lower-case letters with a space every sixth. */
export const typedText = (count) =>
  Array.from({ length: count }, (_, i) => (i % 6 === 5 ? ' ' : 'abcde'[i % 5])).join('');

/** The environment of a real window whose every folder lies under home. */
export const windowEnv = (home) => ({
  ...process.env,
  HOME: home,
  XDG_DATA_HOME: path.join(home, 'data'),
  XDG_CACHE_HOME: path.join(home, 'cache'),
  XDG_CONFIG_HOME: path.join(home, 'config'),
  WEBKIT_DISABLE_DMABUF_RENDERER: '1',
});

export const fmt = (ms) => `${ms.toFixed(2)} ms`;

/** A real JPEG of about 150 KB as a data URL (Debian imagemagick's convert). */
export function pictureDataUrl() {
  const file = path.join(mkdtempSync(path.join(tmpdir(), 'qm-bench-')), 'place.jpg');
  execFileSync('convert', ['-size', '800x450', 'plasma:', '-quality', '80', file]);
  return `data:image/jpeg;base64,${readFileSync(file).toString('base64')}`;
}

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

/**
 * In the page: resolves with the time since `started` (a performance.now() of the page) until an
 * encyclopedia grid of `total` cards has drawn its first screen: all of them, or the cards down to
 * past the bottom of the screen (a long grid draws only the rows near it). With bars, also until
 * the last drawn card's last danger segment has faded in.
 */
export const gridShown = (page, started, { total, bars = false }) =>
  page.evaluate(
    async ([since, expected, withBars]) => {
      for (;;) {
        const cards = document.querySelectorAll('[data-testid="entry-card"]');
        const last = cards[cards.length - 1];
        const filled = last && (cards.length === expected || last.getBoundingClientRect().top > window.innerHeight);
        if (filled) {
          if (!withBars) return performance.now() - since;
          const segment = last.querySelector('[data-testid="danger-bar"]')?.lastElementChild;
          if (segment && getComputedStyle(segment).opacity === '1') return performance.now() - since;
        }
        await new Promise((resolve) => requestAnimationFrame(resolve));
      }
    },
    [started, total, bars],
  );

/**
 * In the page: scrolls to the end of the page and resolves with the time until the card named
 * `name` (the grid's last) is drawn. The drawn rows follow the scroll and are measured as they come,
 * so the scroll is repeated until the page's end stops moving.
 */
export const lastCardReached = (page, name) =>
  page.evaluate(async (label) => {
    const start = performance.now();
    for (;;) {
      window.scrollTo(0, document.documentElement.scrollHeight);
      await new Promise((resolve) => requestAnimationFrame(resolve));
      const card = [...document.querySelectorAll('[data-testid="entry-card"]')].find(
        (candidate) => candidate.getAttribute('aria-label') === label,
      );
      if (card) {
        const elapsed = performance.now() - start;
        window.scrollTo(0, 0);
        await new Promise((resolve) => requestAnimationFrame(resolve));
        return elapsed;
      }
    }
  }, name);
