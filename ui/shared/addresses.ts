/** Address of a novel's workspace; with newChapter the workspace adds a chapter at once. */
export function workspaceAddress(novelId: number, newChapter = false): string {
  return `/novelas/editor?id=${novelId}${newChapter ? '&newChapter=true' : ''}`;
}

export const LIBRARY_ADDRESS = '/novelas';
