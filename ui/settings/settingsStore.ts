// Reading and writing the settings row for the settings page: the database
// inside the host (keys protected), the fallback store outside it (keys as typed).

import { hostKeyring, type AiProvider, type Keyring, type ProviderKeys } from '../assistant';
import { isDesktopHost } from '../data/bridge';
import { selectSettings, updateProfileSettings } from '../data/tables/settings';
import {
  formFromStored,
  keysToStore,
  localSettings,
  profileColumns,
  type KeyState,
  type SettingsForm,
} from './settingsForm';

export interface LoadedSettings {
  form: SettingsForm;
  keys: KeyState;
}

const keyring = (): Keyring | null => (isDesktopHost() ? hostKeyring : null);

export async function loadSettings(): Promise<LoadedSettings> {
  return formFromStored(await selectSettings(), keyring());
}

export type SaveOutcome = 'saved' | 'keysNotProtected';

/**
 * Stores the profile and assistant fields. Inside the host the keys are
 * protected first; when that fails nothing is stored ('keysNotProtected').
 * A failing write rejects.
 */
export async function saveSettings(
  form: SettingsForm,
  keys: KeyState,
  edited: ReadonlySet<AiProvider>,
): Promise<SaveOutcome> {
  const host = keyring();
  let stored: ProviderKeys = form.ai_metadata;
  if (host) {
    try {
      stored = await keysToStore(form, keys, edited, host);
    } catch {
      return 'keysNotProtected';
    }
  }
  await updateProfileSettings(profileColumns(form, stored), localSettings(form));
  return 'saved';
}
