import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { mockStorage } from '../data/mockStorage';
import { emptySqlAnswer, installBridge, removeBridge } from '../data/testing/fakeHost';
import { PROTECTED_MARK } from './keys';
import { PROVIDER_ADDRESSES } from './providers';

const PROMPT = 'Analiza esto.';
const TEXT = '<p>Había una vez</p>';
const KEY = 'sk-test-0123456789';

type Stored = Record<string, unknown>;
type Reply = { status?: number; statusText?: string; body: unknown };
type Sent = { url: string; method?: string; headers: Record<string, string>; body: unknown };

const on = (provider: string, keys: Stored = { [provider]: KEY }): Stored => ({
  ai_enabled: 1,
  ai_provider: provider,
  ai_metadata: keys,
});

const ok = (body: unknown): Reply => ({ body });
const openaiReply = (content: unknown, finish_reason = 'stop') =>
  ok({ choices: [{ message: { role: 'assistant', content }, finish_reason }] });
const geminiReply = (text: unknown, finishReason = 'STOP') =>
  ok({ candidates: [{ content: { parts: [{ text }], role: 'model' }, finishReason }] });
const claudeReply = (text: string, stop_reason = 'end_turn') =>
  ok({ type: 'message', content: [{ type: 'text', text }], stop_reason });

/** The one request each provider must receive for key, text and prompt. */
function expectedRequest(provider: string, text: string, key = KEY): Sent {
  const json = { 'Content-Type': 'application/json' };
  switch (provider) {
    case 'openai':
      return {
        url: PROVIDER_ADDRESSES.openai,
        method: 'POST',
        headers: { ...json, Authorization: `Bearer ${key}` },
        body: {
          model: 'gpt-4o-mini',
          messages: [
            { role: 'system', content: PROMPT },
            { role: 'user', content: text },
          ],
          temperature: 0.7,
        },
      };
    case 'gemini':
      return {
        url: PROVIDER_ADDRESSES.gemini,
        method: 'POST',
        headers: { ...json, 'x-goog-api-key': key },
        body: {
          contents: [{ parts: [{ text: `${PROMPT}\n\nTEXTO A ANALIZAR (HTML):\n${text}` }] }],
          generationConfig: { temperature: 0.7, maxOutputTokens: 2048 },
        },
      };
    default:
      return {
        url: PROVIDER_ADDRESSES.claude,
        method: 'POST',
        headers: {
          ...json,
          'x-api-key': key,
          'anthropic-version': '2023-06-01',
          'anthropic-dangerous-direct-browser-access': 'true',
        },
        body: {
          model: 'claude-3-5-haiku-20241022',
          max_tokens: 2048,
          messages: [{ role: 'user', content: `${PROMPT}\n\nTEXTO:\n${text}` }],
        },
      };
  }
}

interface Case {
  name: string;
  settings: Stored;
  text?: string;
  reply?: Reply;
  /** The provider that must receive the one request; none when no request may leave. */
  sentTo?: string;
  result?: { text: string; cutShort: boolean };
  error?: string;
}

const CASES: Case[] = [
  {
    name: 'assistant off with a valid key',
    settings: { ...on('openai'), ai_enabled: 0 },
    error: 'La IA no está activada en los ajustes.',
  },
  {
    name: 'a key of blanks only',
    settings: on('openai', { openai: '   ' }),
    error: 'Falta la clave API para openai. Por favor, configúrala en Ajustes.',
  },
  {
    name: 'an empty provider uses openai and its key',
    settings: on('', { openai: KEY }),
    reply: openaiReply('Bien.'),
    sentTo: 'openai',
    result: { text: 'Bien.', cutShort: false },
  },
  {
    name: 'ai_metadata that is not JSON reads as no keys',
    settings: { ...on('openai'), ai_metadata: `{"openai": "${KEY}"` },
    error: 'Falta la clave API para openai. Por favor, configúrala en Ajustes.',
  },
  {
    name: 'claude chosen with only an OpenAI key',
    settings: on('claude', { openai: KEY }),
    error: 'Falta la clave API para claude. Por favor, configúrala en Ajustes.',
  },
  {
    name: 'a provider id that names no provider, with a key',
    settings: on('mistral', { mistral: KEY }),
    error: 'Proveedor de IA no soportado.',
  },
  {
    name: 'openai: the key is trimmed and the reply returned as it is',
    settings: on('openai', { openai: ` ${KEY}\n` }),
    reply: openaiReply('  ```json\n{}\n```  '),
    sentTo: 'openai',
    result: { text: '  ```json\n{}\n```  ', cutShort: false },
  },
  {
    name: 'openai: an empty text is an empty user message',
    settings: on('openai'),
    text: '',
    reply: openaiReply('Nada que analizar.'),
    sentTo: 'openai',
    result: { text: 'Nada que analizar.', cutShort: false },
  },
  {
    name: 'gemini: an empty text ends the part with the heading and a line break',
    settings: on('gemini'),
    text: '',
    reply: geminiReply('Vacío.'),
    sentTo: 'gemini',
    result: { text: 'Vacío.', cutShort: false },
  },
  {
    name: 'claude: an empty text ends the message with its heading and a line break',
    settings: on('claude'),
    text: '',
    reply: claudeReply('Vacío.'),
    sentTo: 'claude',
    result: { text: 'Vacío.', cutShort: false },
  },
  {
    name: 'gemini: no candidates',
    settings: on('gemini'),
    reply: ok({ promptFeedback: { blockReason: 'OTHER' } }),
    sentTo: 'gemini',
    error: 'Gemini no devolvió candidatos. Puede que el contenido haya sido bloqueado por filtros de seguridad.',
  },
  {
    name: 'gemini: an empty candidate list',
    settings: on('gemini'),
    reply: ok({ candidates: [] }),
    sentTo: 'gemini',
    error: 'Gemini no devolvió candidatos. Puede que el contenido haya sido bloqueado por filtros de seguridad.',
  },
  {
    name: 'gemini: stopped for safety although text is present',
    settings: on('gemini'),
    reply: geminiReply('Texto parcial', 'SAFETY'),
    sentTo: 'gemini',
    error: 'El análisis fue bloqueado por los filtros de seguridad de Google.',
  },
  {
    name: 'gemini: an empty text part',
    settings: on('gemini'),
    reply: geminiReply(''),
    sentTo: 'gemini',
    error: 'La respuesta de Gemini está vacía o mal formada.',
  },
  {
    name: 'openai: a failure with the provider message',
    settings: on('openai'),
    reply: { status: 401, statusText: 'Unauthorized', body: { error: { message: 'Incorrect API key provided' } } },
    sentTo: 'openai',
    error: 'OpenAI Error: Incorrect API key provided',
  },
  {
    name: 'gemini: a failure without a message gives status and status text',
    settings: on('gemini'),
    reply: { status: 500, statusText: 'Internal Server Error', body: { error: { code: 500 } } },
    sentTo: 'gemini',
    error: 'Error de Gemini: 500 Internal Server Error',
  },
  {
    name: 'claude: a failure without a message and an empty status text (HTTP/2)',
    settings: on('claude'),
    reply: { status: 529, statusText: '', body: { type: 'error', error: { type: 'overloaded_error' } } },
    sentTo: 'claude',
    error: 'Claude Error: 529',
  },
  {
    name: 'claude: a failure with the provider message',
    settings: on('claude'),
    reply: { status: 400, body: { type: 'error', error: { type: 'invalid_request_error', message: 'bad model' } } },
    sentTo: 'claude',
    error: 'Claude Error: bad model',
  },
  {
    name: 'openai: content null (a refusal) rejects instead of resolving null',
    settings: on('openai'),
    reply: openaiReply(null),
    sentTo: 'openai',
    error: 'La respuesta de OpenAI no contiene texto.',
  },
  {
    name: 'claude: no text block',
    settings: on('claude'),
    reply: ok({ type: 'message', content: [], stop_reason: 'end_turn' }),
    sentTo: 'claude',
    error: 'La respuesta de Claude no contiene texto.',
  },
  {
    name: 'openai: cut short at the output limit',
    settings: on('openai'),
    reply: openaiReply('<p>Mitad', 'length'),
    sentTo: 'openai',
    result: { text: '<p>Mitad', cutShort: true },
  },
  {
    name: 'gemini: cut short at the output limit',
    settings: on('gemini'),
    reply: geminiReply('<p>Mitad', 'MAX_TOKENS'),
    sentTo: 'gemini',
    result: { text: '<p>Mitad', cutShort: true },
  },
  {
    name: 'claude: cut short at the output limit',
    settings: on('claude'),
    reply: claudeReply('<p>Mitad', 'max_tokens'),
    sentTo: 'claude',
    result: { text: '<p>Mitad', cutShort: true },
  },
];

const LOG_LINES = [
  '[AI] Starting analysis with provider:',
  '[AI] Calling Gemini v1...',
  '[AI] Gemini Response received:',
];
const ERROR_LINES = ['[AI] Gemini API Error:', 'Error parsing JSON:', 'Data:'];

let fetchMock: ReturnType<typeof vi.fn>;
let logs: ReturnType<typeof vi.spyOn>;
let errors: ReturnType<typeof vi.spyOn>;

/** The provider answers every request with reply. */
function answer(reply: Reply | undefined) {
  fetchMock.mockImplementation(async () => {
    if (!reply) throw new TypeError('Failed to fetch');
    const status = reply.status ?? 200;
    return new Response(JSON.stringify(reply.body), {
      status,
      statusText: reply.statusText ?? (status === 200 ? 'OK' : ''),
    });
  });
}

function sentRequests(): Sent[] {
  return fetchMock.mock.calls.map(([url, init]) => {
    const { method, headers, body } = init as RequestInit;
    return { url: String(url), method, headers: headers as Record<string, string>, body: JSON.parse(String(body)) };
  });
}

function consoleText(): string {
  return [...logs.mock.calls, ...errors.mock.calls]
    .map((args: unknown[]) =>
      args.map((arg: unknown) => (typeof arg === 'string' ? arg : (JSON.stringify(arg) ?? String(arg)))).join(' '),
    )
    .join('\n');
}

beforeEach(() => {
  localStorage.clear();
  fetchMock = vi.fn();
  vi.stubGlobal('fetch', fetchMock);
  logs = vi.spyOn(console, 'log').mockImplementation(() => {});
  errors = vi.spyOn(console, 'error').mockImplementation(() => {});
});

afterEach(() => {
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
  removeBridge();
});

describe('analyzeText outside the host (settings from the fallback store)', () => {
  it.each(CASES)('$name', async ({ settings, text = TEXT, reply, sentTo, result, error }) => {
    const { requestAnalysis } = await import('./analyze');
    mockStorage.updateSettings(settings);
    answer(reply);
    const outcome = requestAnalysis(text, PROMPT);
    if (error) await expect(outcome).rejects.toThrow(new Error(error));
    else await expect(outcome).resolves.toEqual(result);
    // Only the failures the settings page can mend lead the author there.
    if (error) {
      const { needsAssistantSettings } = await import('./analyze');
      expect(needsAssistantSettings(error)).toBe(/^(La IA no está activada|Falta la clave API)/.test(error));
    }

    expect(sentRequests()).toEqual(sentTo ? [expectedRequest(sentTo, text, KEY)] : []);
    for (const { url } of sentRequests()) expect(url).not.toContain(KEY);
    expect(consoleText()).not.toContain(KEY);
    for (const [line] of logs.mock.calls) expect(LOG_LINES).toContain(line);
    for (const [line] of errors.mock.calls) expect(ERROR_LINES).toContain(line);
  });

  it('reads the settings afresh for every call', async () => {
    const { analyzeText } = await import('./analyze');
    answer(openaiReply('uno'));
    mockStorage.updateSettings(on('openai'));
    expect(await analyzeText(TEXT, PROMPT)).toBe('uno');
    mockStorage.updateSettings({ ai_enabled: 0 });
    await expect(analyzeText(TEXT, PROMPT)).rejects.toThrow('La IA no está activada en los ajustes.');
    expect(fetchMock).toHaveBeenCalledTimes(1);
  });

  it('passes a network failure on as the web view reports it', async () => {
    const { analyzeText } = await import('./analyze');
    mockStorage.updateSettings(on('claude'));
    answer(undefined);
    await expect(analyzeText(TEXT, PROMPT)).rejects.toThrow('Failed to fetch');
  });
});

describe('analyzeText inside the host (settings row 1, protected keys)', () => {
  let row: Stored;
  let keyringCalls: string[];

  // The host's key protection, faked: the mark, then the text backwards; "broken" values never open.
  const protect = (text: string) => PROTECTED_MARK + [...text].reverse().join('');

  beforeEach(() => {
    vi.resetModules();
    keyringCalls = [];
    installBridge((cmd, args) => {
      const { text } = args as { text?: string };
      if (cmd.startsWith('plugin:keyring|')) keyringCalls.push(cmd);
      if (cmd === 'plugin:keyring|unprotect') {
        if (!text?.startsWith(PROTECTED_MARK) || text.includes('broken')) throw 'the protected value could not be read';
        return [...text.slice(PROTECTED_MARK.length)].reverse().join('');
      }
      if (cmd === 'plugin:sql|load') return args.db;
      if (cmd === 'plugin:sql|select') return args.query === 'SELECT * FROM settings WHERE id = 1' ? [row] : [];
      return emptySqlAnswer(cmd, args);
    });
  });

  async function store(provider: string, keys: Record<string, string>) {
    row = { id: 1, ai_enabled: 1, ai_provider: provider, ai_metadata: JSON.stringify(keys) };
    return import('./analyze');
  }

  it('turns the chosen provider’s protected key back and sends it', async () => {
    const { requestAnalysis } = await store('gemini', {
      openai: protect('sk-other'),
      gemini: protect(KEY),
      claude: '',
    });
    answer(geminiReply('Hola'));
    expect(await requestAnalysis(TEXT, PROMPT)).toEqual({ text: 'Hola', cutShort: false });
    expect(sentRequests()).toEqual([expectedRequest('gemini', TEXT, KEY)]);
    expect(consoleText()).not.toContain(KEY);
  });

  it('takes an unmarked value, stored in the clear by an earlier version, as the key itself', async () => {
    const { requestAnalysis } = await store('claude', { openai: '', gemini: '', claude: KEY });
    answer(claudeReply('Hola'));
    await requestAnalysis(TEXT, PROMPT);
    expect(sentRequests()).toEqual([expectedRequest('claude', TEXT, KEY)]);
    expect(keyringCalls).toEqual([]);
  });

  it('reads a value that cannot be turned back as a missing key, and sends nothing', async () => {
    const { requestAnalysis } = await store('openai', { openai: `${PROTECTED_MARK}broken`, gemini: '', claude: '' });
    await expect(requestAnalysis(TEXT, PROMPT)).rejects.toThrow(
      'Falta la clave API para openai. Por favor, configúrala en Ajustes.',
    );
    expect(fetchMock).not.toHaveBeenCalled();
  });
});
