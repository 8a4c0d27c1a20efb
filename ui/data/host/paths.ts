// Thin page-side bindings of the host's path service.

import { invoke } from '../bridge';
import { DOCUMENT_DIR } from './files';

/** Absolute path of the user's Documents folder. */
export function documentDir(): Promise<string> {
  return invoke<string>('plugin:path|resolve_directory', { directory: DOCUMENT_DIR });
}

/** The host's lexical join: a part beginning with a separator does not restart at the root. */
export function join(...paths: string[]): Promise<string> {
  return invoke<string>('plugin:path|join', { paths });
}
