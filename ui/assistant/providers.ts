// The three provider requests. Each is one POST with the author's key in a
// header (never in the address) and resolves with the reply text as the
// provider wrote it.

import { logFailure, logProgress } from '../data/failure';
import type { AiProvider, AssistantReply } from './types';

export type FetchLike = (url: string, init: RequestInit) => Promise<Response>;

export type ProviderCall = (key: string, text: string, prompt: string, fetch: FetchLike) => Promise<AssistantReply>;

export const PROVIDER_ADDRESSES: Readonly<Record<AiProvider, string>> = {
  openai: 'https://api.openai.com/v1/chat/completions',
  gemini: 'https://generativelanguage.googleapis.com/v1/models/gemini-1.5-flash:generateContent',
  claude: 'https://api.anthropic.com/v1/messages',
};

const TEMPERATURE = 0.7;
const MAX_OUTPUT_TOKENS = 2048;

/** The member at path inside a parsed reply, or undefined where the path breaks off. */
function pick(value: unknown, ...path: (string | number)[]): unknown {
  let current = value;
  for (const step of path) {
    if (current === null || typeof current !== 'object') return undefined;
    current = (current as Record<string | number, unknown>)[step];
  }
  return current;
}

function post(fetch: FetchLike, url: string, headers: Record<string, string>, body: unknown): Promise<Response> {
  return fetch(url, {
    method: 'POST',
    headers: { 'Content-Type': 'application/json', ...headers },
    body: JSON.stringify(body),
  });
}

/** The provider's own error message, else the status code and (when there is one) its text. */
function failureDetail(response: Response, body: unknown): string {
  const message = pick(body, 'error', 'message');
  if (typeof message === 'string' && message !== '') return message;
  return response.statusText ? `${response.status} ${response.statusText}` : String(response.status);
}

function replyText(provider: string, text: unknown): string {
  if (typeof text !== 'string') throw new Error(`La respuesta de ${provider} no contiene texto.`);
  return text;
}

export const callOpenAI: ProviderCall = async (key, text, prompt, fetch) => {
  const response = await post(
    fetch,
    PROVIDER_ADDRESSES.openai,
    { Authorization: `Bearer ${key}` },
    {
      model: 'gpt-4o-mini',
      messages: [
        { role: 'system', content: prompt },
        { role: 'user', content: text },
      ],
      temperature: TEMPERATURE,
    },
  );
  const body: unknown = await response.json();
  if (!response.ok) throw new Error(`OpenAI Error: ${failureDetail(response, body)}`);
  return {
    text: replyText('OpenAI', pick(body, 'choices', 0, 'message', 'content')),
    cutShort: pick(body, 'choices', 0, 'finish_reason') === 'length',
  };
};

export const callGemini: ProviderCall = async (key, text, prompt, fetch) => {
  logProgress('[AI] Calling Gemini v1...');
  const response = await post(
    fetch,
    PROVIDER_ADDRESSES.gemini,
    { 'x-goog-api-key': key },
    {
      contents: [{ parts: [{ text: `${prompt}\n\nTEXTO A ANALIZAR (HTML):\n${text}` }] }],
      generationConfig: { temperature: TEMPERATURE, maxOutputTokens: MAX_OUTPUT_TOKENS },
    },
  );
  const body: unknown = await response.json();
  if (!response.ok) {
    logFailure('[AI] Gemini API Error:', body);
    throw new Error(`Error de Gemini: ${failureDetail(response, body)}`);
  }
  logProgress('[AI] Gemini Response received:', body);
  const candidate = pick(body, 'candidates', 0);
  if (candidate === undefined) {
    throw new Error(
      'Gemini no devolvió candidatos. Puede que el contenido haya sido bloqueado por filtros de seguridad.',
    );
  }
  const finishReason = pick(candidate, 'finishReason');
  if (finishReason === 'SAFETY') {
    throw new Error('El análisis fue bloqueado por los filtros de seguridad de Google.');
  }
  const reply = pick(candidate, 'content', 'parts', 0, 'text');
  if (typeof reply !== 'string' || reply === '') {
    throw new Error('La respuesta de Gemini está vacía o mal formada.');
  }
  return { text: reply, cutShort: finishReason === 'MAX_TOKENS' };
};

export const callClaude: ProviderCall = async (key, text, prompt, fetch) => {
  const response = await post(
    fetch,
    PROVIDER_ADDRESSES.claude,
    {
      'x-api-key': key,
      'anthropic-version': '2023-06-01',
      'anthropic-dangerous-direct-browser-access': 'true',
    },
    {
      model: 'claude-3-5-haiku-20241022',
      max_tokens: MAX_OUTPUT_TOKENS,
      messages: [{ role: 'user', content: `${prompt}\n\nTEXTO:\n${text}` }],
    },
  );
  const body: unknown = await response.json();
  if (!response.ok) throw new Error(`Claude Error: ${failureDetail(response, body)}`);
  return {
    text: replyText('Claude', pick(body, 'content', 0, 'text')),
    cutShort: pick(body, 'stop_reason') === 'max_tokens',
  };
};

export const PROVIDER_CALLS: Readonly<Record<AiProvider, ProviderCall>> = {
  openai: callOpenAI,
  gemini: callGemini,
  claude: callClaude,
};
