// The writing assistant's one call: the settings row decides whether and whom
// to ask; exactly one request goes to the chosen provider.

import { logProgress } from '../data/failure';
import { PROVIDER_CALLS, type FetchLike } from './providers';
import { getAiSettings } from './settings';
import { isAiProvider, type AiSettings, type AssistantReply } from './types';

export interface AssistantDeps {
  readSettings: () => Promise<AiSettings>;
  fetch: FetchLike;
}

const pageDeps: AssistantDeps = {
  readSettings: getAiSettings,
  fetch: (url, init) => fetch(url, init),
};

const SWITCHED_OFF = 'La IA no está activada en los ajustes.';
const missingKey = (provider: string) => `Falta la clave API para ${provider}. Por favor, configúrala en Ajustes.`;

/** Whether a failure's text says the assistant's settings must change first (switched off, no key). */
export function needsAssistantSettings(message: string): boolean {
  return message === SWITCHED_OFF || /^Falta la clave API para .*\. Por favor, configúrala en Ajustes\.$/.test(message);
}

/** Checks the settings, then sends text and prompt to the chosen provider. */
export async function runAnalysis(deps: AssistantDeps, text: string, prompt: string): Promise<AssistantReply> {
  const { enabled, provider, metadata } = await deps.readSettings();
  logProgress('[AI] Starting analysis with provider:', provider);
  if (!enabled) throw new Error(SWITCHED_OFF);
  const key = Object.hasOwn(metadata, provider) ? String(metadata[provider]).trim() : '';
  if (key === '') {
    throw new Error(missingKey(provider));
  }
  if (!isAiProvider(provider)) throw new Error('Proveedor de IA no soportado.');
  return PROVIDER_CALLS[provider](key, text, prompt, deps.fetch);
}

/**
 * The reply and whether the provider cut it short at its output limit: a
 * caller that would replace the author's text with the reply checks cutShort.
 */
export function requestAnalysis(text: string, prompt: string): Promise<AssistantReply> {
  return runAnalysis(pageDeps, text, prompt);
}

/** The provider's reply text, unchanged. Rejects with an Error whose message the caller may show. */
export async function analyzeText(text: string, prompt: string): Promise<string> {
  return (await requestAnalysis(text, prompt)).text;
}
