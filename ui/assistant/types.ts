// The writing assistant's shared shapes.

/** The providers the assistant can call; the same ids name the members of the stored keys. */
export const AI_PROVIDERS = ['openai', 'gemini', 'claude'] as const;

export type AiProvider = (typeof AI_PROVIDERS)[number];

/** One key per provider, each empty when not set. */
export type ProviderKeys = Record<AiProvider, string>;

/** What every call reads, fresh from the settings row. */
export interface AiSettings {
  enabled: boolean;
  /** The stored provider id; an id that names no provider is refused by the call. */
  provider: string;
  /** The keys as the author typed them (turned back from their stored form), by provider id. */
  metadata: ProviderKeys & Record<string, string>;
}

/** A provider's reply text, and whether the provider stopped it at its output limit. */
export interface AssistantReply {
  text: string;
  cutShort: boolean;
}

export function isAiProvider(id: unknown): id is AiProvider {
  return (AI_PROVIDERS as readonly unknown[]).includes(id);
}
