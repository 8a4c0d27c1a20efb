// The assistant settings every call reads afresh from the settings row (the
// fallback store outside the host), with the keys turned back from their
// stored form.

import { isDesktopHost } from '../data/bridge';
import { selectSettings } from '../data/tables/settings';
import { hostKeyring, readProviderKeys, revealKeys, type Keyring } from './keys';
import type { AiSettings } from './types';

/** The assistant's columns of the settings row, as stored. */
export interface StoredAssistantSettings {
  ai_enabled?: unknown;
  ai_provider?: unknown;
  ai_metadata?: unknown;
}

const readSettingsRow = (): Promise<StoredAssistantSettings | null> => selectSettings();

/** The stored provider id, or 'openai' when none is stored. */
export function storedProvider(value: unknown): string {
  return typeof value === 'string' && value !== '' ? value : 'openai';
}

/** AiSettings from a stored row (or none: the defaults); keyring null keeps the keys as stored. */
export async function toAiSettings(row: StoredAssistantSettings | null, keyring: Keyring | null): Promise<AiSettings> {
  const { keys } = await revealKeys(readProviderKeys(row?.ai_metadata), keyring);
  return { enabled: row?.ai_enabled === 1, provider: storedProvider(row?.ai_provider), metadata: keys };
}

export async function getAiSettings(): Promise<AiSettings> {
  let row: StoredAssistantSettings | null;
  try {
    row = await readSettingsRow();
  } catch (error) {
    throw error instanceof Error ? error : new Error(String(error));
  }
  return toAiSettings(row, isDesktopHost() ? hostKeyring : null);
}
