// The pages run under the host's content-security policy: every route loads with no violation,
// while inline scripts and handlers and requests to other addresses are refused (the policy has no
// 'unsafe-eval'; scripts evaluated by the test driver itself are exempt, so eval is not probed here).
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { openBrowser, type BrowserSession } from './support/browser';
import { startTestHost, type TestHost } from './support/testhost';

let host: TestHost;
let browser: BrowserSession;

beforeAll(async () => {
  host = await startTestHost();
  browser = await openBrowser();
  // Violations are recorded from the first script of every document on.
  await browser.context.addInitScript(() => {
    const seen: string[] = [];
    Object.defineProperty(window, '__cspViolations', { value: seen });
    document.addEventListener('securitypolicyviolation', (e) => seen.push(`${e.violatedDirective} ${e.blockedURI}`));
  });
});

afterAll(async () => {
  await browser?.close();
  await host?.stop();
});

const violations = () =>
  browser.page.evaluate(() => (window as unknown as { __cspViolations: string[] }).__cspViolations);

describe('content-security policy', () => {
  it('serves every page with the policy and loads each route without a violation', async () => {
    for (const route of ['/', '/novelas', '/settings', '/personajes', '/worldbuilding']) {
      const response = await browser.page.goto(new URL(route, host.url).href);
      const policy = response?.headers()['content-security-policy'] ?? '';
      expect(policy).toMatch(/^default-src 'self'; script-src 'self' 'sha256-/);
      expect(policy).not.toContain('unsafe-eval');
      await browser.page.getByTestId('sidebar').waitFor();
      await browser.page.waitForTimeout(300);
      expect(await violations(), route).toEqual([]);
    }
  });

  it('refuses inline scripts, inline handlers and requests to other addresses', async () => {
    await browser.page.goto(host.url);
    await browser.page.getByTestId('sidebar').waitFor();
    const outcome = await browser.page.evaluate(async () => {
      const script = document.createElement('script');
      script.textContent = 'window.__inlineRan = true';
      document.head.appendChild(script);
      let fetched: string;
      try {
        await fetch('https://elsewhere.example/data');
        fetched = 'fetched';
      } catch {
        fetched = 'refused';
      }
      const handler = document.createElement('img');
      handler.setAttribute('onerror', 'window.__handlerRan = true');
      handler.src = 'data:,';
      document.body.appendChild(handler);
      await new Promise((resolve) => setTimeout(resolve, 300));
      const w = window as unknown as { __inlineRan?: boolean; __handlerRan?: boolean };
      return { inline: !!w.__inlineRan, handler: !!w.__handlerRan, fetched };
    });
    expect(outcome).toEqual({ inline: false, handler: false, fetched: 'refused' });
    const seen = await violations();
    expect(seen.some((v) => v.startsWith('script-src-elem inline'))).toBe(true);
    expect(seen.some((v) => v.startsWith('connect-src https://elsewhere.example'))).toBe(true);
  });
});
