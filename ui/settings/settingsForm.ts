// The settings page's form: built from the stored settings, and turned back
// into what the save stores. Inside the host the keys are stored protected;
// outside it the fallback store keeps them as typed.

import type { StoredSettings } from '../data/mockStorage';
import type { ProfileColumns } from '../data/tables/settings';
import { readObject } from '../data/jsonColumns';
import type { ImageRef, SocialLinks } from '../data/types';
import {
  EMPTY_KEYS,
  protectKeys,
  readProviderKeys,
  revealKeys,
  storedProvider,
  type Keyring,
  type StoredKeys,
} from '../assistant';
import type { AiProvider, ProviderKeys } from '../assistant';

export interface SettingsForm {
  name: string;
  alias: string;
  avatar: ImageRef | null;
  socials: SocialLinks;
  ai_enabled: boolean;
  ai_provider: string;
  ai_metadata: ProviderKeys;
  /** The stored row's other columns, carried along (theme, daily_goal, ...). */
  [column: string]: unknown;
}

export const DEFAULT_FORM: SettingsForm = {
  name: '',
  alias: '',
  avatar: null,
  socials: { twitter: '', instagram: '', web: '' },
  ai_enabled: false,
  ai_provider: 'openai',
  ai_metadata: { ...EMPTY_KEYS },
};

/** What the load knows about the stored keys, so that a save never loses one it could not read. */
export interface KeyState {
  stored: StoredKeys;
  /** Providers whose stored value could not be turned back; shown empty. */
  unreadable: readonly string[];
}

export const NO_STORED_KEYS: KeyState = { stored: { ...EMPTY_KEYS }, unreadable: [] };

/**
 * The form for a stored settings row (null: none stored, the defaults). With
 * a keyring (inside the host) protected keys are turned back.
 */
export async function formFromStored(
  stored: Record<string, unknown> | null,
  keyring: Keyring | null,
): Promise<{ form: SettingsForm; keys: KeyState }> {
  if (!stored) return { form: structuredClone(DEFAULT_FORM), keys: NO_STORED_KEYS };
  const present = Object.fromEntries(
    Object.entries(stored).filter(([, value]) => value !== null && value !== undefined),
  );
  const storedKeys = readProviderKeys(stored.ai_metadata);
  const { keys, unreadable } = await revealKeys(storedKeys, keyring);
  const form: SettingsForm = {
    ...structuredClone(DEFAULT_FORM),
    ...present,
    socials: readObject<SocialLinks>(stored.socials ?? { ...DEFAULT_FORM.socials }),
    ai_enabled: stored.ai_enabled === 1,
    ai_provider: storedProvider(stored.ai_provider),
    ai_metadata: { openai: keys.openai, gemini: keys.gemini, claude: keys.claude },
  };
  return { form, keys: { stored: storedKeys, unreadable } };
}

/**
 * The keys as the save stores them inside the host: each typed key protected,
 * "" for none; a key that could not be read keeps its stored value unless the
 * author typed into that provider's field. Rejects when a key cannot be
 * protected, so that nothing is stored in the clear.
 */
export function keysToStore(
  form: SettingsForm,
  keys: KeyState,
  edited: ReadonlySet<AiProvider>,
  keyring: Keyring,
): Promise<ProviderKeys> {
  const keep = keys.unreadable.filter((provider) => !edited.has(provider as AiProvider)) as AiProvider[];
  return protectKeys(form.ai_metadata, keyring, { stored: keys.stored, providers: keep });
}

/** The columns the save writes inside the host, with the keys in their stored form. */
export function profileColumns(form: SettingsForm, storedKeys: ProviderKeys): ProfileColumns {
  return {
    name: form.name,
    alias: form.alias,
    avatar: form.avatar,
    socials: JSON.stringify(form.socials),
    ai_enabled: form.ai_enabled ? 1 : 0,
    ai_provider: form.ai_provider,
    ai_metadata: JSON.stringify(storedKeys),
  };
}

/** The whole form as the fallback store keeps it: the switch as 1 or 0, the keys as typed. */
export function localSettings(form: SettingsForm): StoredSettings {
  return { ...form, ai_enabled: form.ai_enabled ? 1 : 0 };
}
