// The fake writing-assistant provider as the pages meet it: requests from the page's own origin
// with each provider's headers reach the fake (not the harness's block of outside addresses), get
// the providers' reply shapes, and are recorded.
import { beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { type BrowserSession } from './support/browser';
import {
  DEFAULT_REPLY,
  installFakeProvider,
  PROVIDER_URLS,
  type FakeProvider,
  type ProviderId,
} from './support/fakeProvider';
import { useHostAndBrowser } from './support/session';
import { type TestHost } from './support/testhost';

let host: TestHost;
let browser: BrowserSession;
let provider: FakeProvider;

const HEADERS: Record<ProviderId, Record<string, string>> = {
  openai: { Authorization: 'Bearer sk-fake' },
  gemini: { 'x-goog-api-key': 'fake-gemini' },
  claude: {
    'x-api-key': 'fake-claude',
    'anthropic-version': '2023-06-01',
    'anthropic-dangerous-direct-browser-access': 'true',
  },
};

/** A POST from the page, as the assistant sends it; the reply's status, status text and body. */
function send(id: ProviderId, body: unknown = { hola: 1 }) {
  return browser.page.evaluate(
    async ([url, headers, payload]) => {
      const response = await fetch(url, {
        method: 'POST',
        headers: { 'Content-Type': 'application/json', ...headers },
        body: JSON.stringify(payload),
      });
      return {
        status: response.status,
        statusText: response.statusText,
        body: (await response.json()) as Record<string, unknown>,
      };
    },
    [PROVIDER_URLS[id], HEADERS[id], body] as const,
  );
}

useHostAndBrowser('assistant', (started) => ({ host, browser } = started));

beforeAll(async () => {
  provider = await installFakeProvider(browser.context);
  await browser.page.goto(host.url);
});

beforeEach(() => provider.reset());

describe('fake provider', () => {
  it('answers each provider in its own shape and records the request', async () => {
    const openai = await send('openai', { model: 'gpt-4o-mini' });
    expect(openai.body).toMatchObject({ choices: [{ message: { content: DEFAULT_REPLY }, finish_reason: 'stop' }] });
    const gemini = await send('gemini');
    expect(gemini.body).toMatchObject({
      candidates: [{ content: { parts: [{ text: DEFAULT_REPLY }] }, finishReason: 'STOP' }],
    });
    const claude = await send('claude');
    expect(claude.body).toMatchObject({ content: [{ type: 'text', text: DEFAULT_REPLY }], stop_reason: 'end_turn' });

    expect(provider.requests.map(({ provider: id, url, method }) => [id, url, method])).toEqual([
      ['openai', PROVIDER_URLS.openai, 'POST'],
      ['gemini', PROVIDER_URLS.gemini, 'POST'],
      ['claude', PROVIDER_URLS.claude, 'POST'],
    ]);
    expect(provider.requests[0]?.body).toEqual({ model: 'gpt-4o-mini' });
    expect(provider.requests[0]?.headers['authorization']).toBe('Bearer sk-fake');
    expect(provider.requests[1]?.headers['x-goog-api-key']).toBe('fake-gemini');
    expect(provider.requests[2]?.headers['anthropic-dangerous-direct-browser-access']).toBe('true');
  });

  it('gives cut-short, empty, failing and delayed answers', async () => {
    provider.answer('openai', { kind: 'cutShort', text: 'a medias' });
    provider.answer('gemini', { kind: 'nullText' });
    provider.answer('claude', { kind: 'failure', status: 401, message: 'invalid x-api-key' });
    expect((await send('openai')).body).toMatchObject({
      choices: [{ message: { content: 'a medias' }, finish_reason: 'length' }],
    });
    expect((await send('gemini')).body).toMatchObject({ candidates: [{ content: { parts: [] } }] });
    expect(await send('claude')).toMatchObject({
      status: 401,
      statusText: 'Unauthorized',
      body: { type: 'error', error: { type: 'authentication_error', message: 'invalid x-api-key' } },
    });

    // A held-back answer arrives after one sent later.
    provider.answer('openai', { kind: 'nullText' }, { delayMs: 1000 });
    provider.answer('gemini', { kind: 'failure', status: 500 });
    const settled: string[] = [];
    const late = send('openai').then((reply) => (settled.push('openai'), reply));
    await expect.poll(() => provider.requests.length).toBe(4);
    const early = send('gemini').then((reply) => (settled.push('gemini'), reply));
    expect(await early).toMatchObject({
      status: 500,
      statusText: 'Internal Server Error',
      body: { error: { code: 500 } },
    });
    expect((await late).body).toMatchObject({ choices: [{ message: { content: null } }] });
    expect(settled).toEqual(['gemini', 'openai']);
    expect(provider.requests).toHaveLength(5);
  });
});
