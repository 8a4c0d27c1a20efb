// The once-per-session check for a newer published release.

import { getVersion, openExternal } from '../../data/host/app';
import { DOWNLOAD_PAGE, LATEST_RELEASE_URL, RELEASE_CHECK_FLAG } from './releaseSource';
import { isNewerRelease, releaseVersionOfTag } from './semver';
import type { NewNotification } from './types';
import { logFailure } from '../../data/failure';

export interface ReleaseCheckDeps {
  addNotification: (notification: NewNotification) => void;
  storage?: Storage;
  getVersion?: () => Promise<string>;
  fetch?: typeof fetch;
  /** Optional access token for the code-hosting service; without one the request carries no credentials. */
  accessToken?: string;
  openDownloadPage?: () => void;
}

function openDownloadPage(): void {
  openExternal(DOWNLOAD_PAGE).catch((error: unknown) => {
    logFailure('Error abriendo la página de descarga:', error);
  });
}

export function releaseRequestHeaders(accessToken?: string): Record<string, string> {
  const headers: Record<string, string> = { Accept: 'application/vnd.github.v3+json' };
  if (accessToken) headers.Authorization = `Bearer ${accessToken}`;
  return headers;
}

/**
 * Runs at most once per web-view session (the flag is set before anything
 * else, so a failing check is not repeated). A release whose tag is a higher
 * version than the running one adds a download notice; a reply of any status
 * then adds the fixed sync notice. A failure adds nothing and is only logged.
 */
export async function runReleaseCheck(deps: ReleaseCheckDeps): Promise<void> {
  const storage = deps.storage ?? sessionStorage;
  if (storage.getItem(RELEASE_CHECK_FLAG)) return;
  storage.setItem(RELEASE_CHECK_FLAG, 'true');
  try {
    const running = await (deps.getVersion ?? getVersion)();
    const reply = await (deps.fetch ?? fetch)(LATEST_RELEASE_URL, {
      method: 'GET',
      headers: releaseRequestHeaders(deps.accessToken),
    });
    const found: NewNotification[] = [];
    if (reply.ok) {
      const release = (await reply.json()) as { tag_name?: unknown };
      if (typeof release?.tag_name !== 'string') throw new Error('the release reply has no tag_name');
      if (isNewerRelease(release.tag_name, running)) {
        found.push({
          title: 'Nueva Versión Disponible',
          message: `La versión ${releaseVersionOfTag(release.tag_name)} ya está disponible con nuevas mejoras y características.`,
          type: 'info',
          action: { label: 'Descargar Actualización', onClick: deps.openDownloadPage ?? openDownloadPage },
        });
      }
    }
    found.push({
      title: 'Sincronización Activa',
      message: 'Tus fichas de personaje y el mapa de relaciones ahora están vinculados en tiempo real.',
      type: 'success',
    });
    for (const notice of found) deps.addNotification(notice);
  } catch (error) {
    logFailure('Error comprobando actualizaciones:', error);
  }
}
