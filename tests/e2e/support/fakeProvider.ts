// A fake of the three writing-assistant providers for end-to-end tests: a route on the browser
// context (registered after the harness's block of outside addresses, so it takes precedence)
// that answers the providers' real addresses in their real reply shapes and records every
// request. The pages keep their real addresses; nothing reaches a real provider. Playwright
// answers the browser's CORS preflights of routed requests itself.
import type { BrowserContext, Request, Route } from 'playwright-core';

export type ProviderId = 'openai' | 'gemini' | 'claude';

export type FakeAnswer =
  /** A finished reply with this text. */
  | { kind: 'text'; text: string }
  /** A reply stopped at the output limit (finish_reason "length", finishReason "MAX_TOKENS", stop_reason "max_tokens"). */
  | { kind: 'cutShort'; text: string }
  /** A successful reply without text: OpenAI's content null, an empty Gemini part, an empty Claude content list. */
  | { kind: 'nullText' }
  /**
   * A failure status with the provider's error body; without message the body's error has none.
   * The status text is the browser's usual one for the code (Playwright sets it).
   */
  | { kind: 'failure'; status: number; message?: string }
  /** Any other reply, given whole. */
  | { kind: 'raw'; status: number; body: unknown };

export interface RecordedRequest {
  provider: ProviderId;
  url: string;
  method: string;
  /** Header names in lower case. */
  headers: Record<string, string>;
  body: unknown;
}

export interface FakeProvider {
  /** Every request the providers received, in order. */
  readonly requests: RecordedRequest[];
  /** Sets how a provider answers from now on; delayMs holds the answer back that long. */
  answer(provider: ProviderId, answer: FakeAnswer, options?: { delayMs?: number }): void;
  /** Forgets the recorded requests and goes back to the default answers. */
  reset(): void;
}

export const PROVIDER_URLS: Readonly<Record<ProviderId, string>> = {
  openai: 'https://api.openai.com/v1/chat/completions',
  gemini: 'https://generativelanguage.googleapis.com/v1/models/gemini-1.5-flash:generateContent',
  claude: 'https://api.anthropic.com/v1/messages',
};

const HOSTS: Readonly<Record<string, ProviderId>> = {
  'api.openai.com': 'openai',
  'generativelanguage.googleapis.com': 'gemini',
  'api.anthropic.com': 'claude',
};

export const DEFAULT_REPLY = 'Respuesta del proveedor de prueba.';

function openaiBody(content: string | null, finishReason: string) {
  return {
    id: 'chatcmpl-fake',
    object: 'chat.completion',
    created: 1_700_000_000,
    model: 'gpt-4o-mini-2024-07-18',
    choices: [
      { index: 0, message: { role: 'assistant', content, refusal: null }, logprobs: null, finish_reason: finishReason },
    ],
    usage: { prompt_tokens: 10, completion_tokens: 10, total_tokens: 20 },
  };
}

function geminiBody(parts: unknown[], finishReason: string) {
  return {
    candidates: [{ content: { parts, role: 'model' }, finishReason, index: 0 }],
    usageMetadata: { promptTokenCount: 10, candidatesTokenCount: 10, totalTokenCount: 20 },
    modelVersion: 'gemini-1.5-flash',
  };
}

function claudeBody(content: unknown[], stopReason: string) {
  return {
    id: 'msg_fake',
    type: 'message',
    role: 'assistant',
    model: 'claude-3-5-haiku-20241022',
    content,
    stop_reason: stopReason,
    stop_sequence: null,
    usage: { input_tokens: 10, output_tokens: 10 },
  };
}

const SUCCESS: Record<ProviderId, (text: string | null, cutShort: boolean) => unknown> = {
  openai: (text, cutShort) => openaiBody(text, cutShort ? 'length' : 'stop'),
  gemini: (text, cutShort) => geminiBody(text === null ? [] : [{ text }], cutShort ? 'MAX_TOKENS' : 'STOP'),
  claude: (text, cutShort) =>
    claudeBody(text === null ? [] : [{ type: 'text', text }], cutShort ? 'max_tokens' : 'end_turn'),
};

const FAILURE: Record<ProviderId, (status: number, message?: string) => unknown> = {
  openai: (_status, message) => ({ error: { message, type: 'invalid_request_error', param: null, code: null } }),
  gemini: (status, message) => ({
    error: { code: status, message, status: status === 429 ? 'RESOURCE_EXHAUSTED' : 'INVALID_ARGUMENT' },
  }),
  claude: (status, message) => ({
    type: 'error',
    error: { type: status === 401 ? 'authentication_error' : 'api_error', message },
  }),
};

function reply(provider: ProviderId, answer: FakeAnswer): { status: number; body: unknown } {
  switch (answer.kind) {
    case 'text':
      return { status: 200, body: SUCCESS[provider](answer.text, false) };
    case 'cutShort':
      return { status: 200, body: SUCCESS[provider](answer.text, true) };
    case 'nullText':
      return { status: 200, body: SUCCESS[provider](null, false) };
    case 'failure':
      return { status: answer.status, body: FAILURE[provider](answer.status, answer.message) };
    case 'raw':
      return { status: answer.status, body: answer.body };
  }
}

function parseBody(request: Request): unknown {
  const text = request.postData();
  if (text === null) return null;
  try {
    return JSON.parse(text);
  } catch {
    return text;
  }
}

export async function installFakeProvider(context: BrowserContext): Promise<FakeProvider> {
  const requests: RecordedRequest[] = [];
  let answers = new Map<ProviderId, { answer: FakeAnswer; delayMs: number }>();

  await context.route(
    (url) => url.hostname in HOSTS,
    async (route: Route) => {
      const request = route.request();
      const provider = HOSTS[new URL(request.url()).hostname] as ProviderId;
      requests.push({
        provider,
        url: request.url(),
        method: request.method(),
        headers: request.headers(),
        body: parseBody(request),
      });
      const { answer, delayMs } = answers.get(provider) ?? {
        answer: { kind: 'text', text: DEFAULT_REPLY },
        delayMs: 0,
      };
      if (delayMs > 0) await new Promise((resolve) => setTimeout(resolve, delayMs));
      const { status, body } = reply(provider, answer);
      await route.fulfill({
        status,
        headers: {
          'Access-Control-Allow-Origin': request.headers()['origin'] ?? '*',
          'Content-Type': 'application/json',
        },
        body: JSON.stringify(body),
      });
    },
  );

  return {
    requests,
    answer(provider, answer, options = {}) {
      answers.set(provider, { answer, delayMs: options.delayMs ?? 0 });
    },
    reset() {
      requests.length = 0;
      answers = new Map();
    },
  };
}
