// Thin page-side bindings of the host's application-information and shell services.

import { invoke } from '../bridge';

/** The running application's version text. */
export function getVersion(): Promise<string> {
  return invoke<string>('plugin:app|version');
}

/** Opens a web address in the system's default browser. */
export async function openExternal(address: string): Promise<void> {
  await invoke<null>('plugin:shell|open', { path: address });
}
