// The stored form of the assistant keys. Inside the host every non-empty key is
// kept protected by the host's key protection, as a marked text; an unmarked
// value (stored in the clear by an earlier version) is the key itself. Outside
// the host the fallback store keeps the keys as typed. Keys never reach the
// console.

import { invoke } from '../data/bridge';
import { safeParse } from '../data/safeParse';
import { isRecord } from '../data/jsonColumns';
import { AI_PROVIDERS, type AiProvider, type ProviderKeys } from './types';

/** How a protected value begins; the host writes it in front of every value it protects. */
export const PROTECTED_MARK = 'qmk1:';

export interface Keyring {
  protect(text: string): Promise<string>;
  /** Rejects when the value cannot be turned back (another user, another machine, damage). */
  unprotect(value: string): Promise<string>;
}

export const hostKeyring: Keyring = {
  protect: (text) => invoke<string>('plugin:keyring|protect', { text }),
  unprotect: (value) => invoke<string>('plugin:keyring|unprotect', { text: value }),
};

export const EMPTY_KEYS: Readonly<ProviderKeys> = { openai: '', gemini: '', claude: '' };

export const isProtected = (value: string): boolean => value.startsWith(PROTECTED_MARK);

/** The stored keys: the three providers' members, and any other text member the stored object holds. */
export type StoredKeys = ProviderKeys & Record<string, string>;

/**
 * The text members of a stored ai_metadata value (text or object), the three
 * providers' always present. Text that does not parse, a value that is no
 * object and members that are no text read as empty keys.
 */
export function readProviderKeys(stored: unknown): StoredKeys {
  const parsed = safeParse<unknown>(stored, null, { secret: true });
  const source = isRecord(parsed) ? parsed : {};
  const keys: StoredKeys = { ...EMPTY_KEYS };
  for (const [member, value] of Object.entries(source)) if (typeof value === 'string') keys[member] = value;
  return keys;
}

export interface RevealedKeys {
  keys: StoredKeys;
  /** Members whose stored value could not be turned back; their key reads as empty. */
  unreadable: string[];
}

/** Turns stored values back into keys; without a keyring (outside the host) they are the keys as typed. */
export async function revealKeys(stored: StoredKeys, keyring: Keyring | null): Promise<RevealedKeys> {
  const keys: StoredKeys = { ...EMPTY_KEYS };
  const unreadable: string[] = [];
  await Promise.all(
    Object.keys(stored).map(async (provider) => {
      const value = stored[provider] ?? '';
      if (!keyring || !isProtected(value)) {
        keys[provider] = value;
        return;
      }
      try {
        keys[provider] = await keyring.unprotect(value);
      } catch {
        unreadable.push(provider);
      }
    }),
  );
  return { keys, unreadable };
}

/**
 * The value to store for each provider: the typed key protected (or "" when
 * empty); a provider listed in keepStored keeps its stored value untouched.
 * Rejects, storing nothing, when the host cannot protect a key.
 */
export async function protectKeys(
  typed: ProviderKeys,
  keyring: Keyring,
  keepStored: { stored: ProviderKeys; providers: readonly AiProvider[] } = { stored: EMPTY_KEYS, providers: [] },
): Promise<ProviderKeys> {
  const sealed = { ...EMPTY_KEYS };
  await Promise.all(
    AI_PROVIDERS.map(async (provider) => {
      if (keepStored.providers.includes(provider)) sealed[provider] = keepStored.stored[provider];
      else if (typed[provider] !== '') sealed[provider] = await keyring.protect(typed[provider]);
    }),
  );
  return sealed;
}
