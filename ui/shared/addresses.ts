/** Address of a novel's workspace; with newChapter the workspace adds a chapter at once. */
export function workspaceAddress(novelId: number, newChapter = false): string {
  return `/novelas/editor?id=${novelId}${newChapter ? '&newChapter=true' : ''}`;
}

export const LIBRARY_ADDRESS = '/novelas';

/** The settings page on its writing-assistant tab. */
export const ASSISTANT_SETTINGS_ADDRESS = '/settings?tab=ai';
