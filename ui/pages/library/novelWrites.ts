// Status changes and deletion of a novel, shared by the library and the workspace.

import { mockStorage } from '../../data/mockStorage';
import { withStore } from '../../data/store';
import type { NovelStatus } from '../../data/types';

/** An archived novel comes back as active; any other status (none included) becomes archived. */
export function toggledNovelStatus(status: string | null | undefined): NovelStatus {
  return status === 'archived' ? 'active' : 'archived';
}

export function setNovelStatus(id: number, status: NovelStatus): Promise<void> {
  return withStore(
    async (db) => {
      await db.execute('UPDATE novels SET status = $1 WHERE id = $2', [status, id]);
    },
    () => {
      mockStorage.updateNovel(id, { status });
    },
  );
}

/** Deletes the novel; in the database its chapters and every other row of it go with it. */
export function deleteNovel(id: number): Promise<void> {
  return withStore(
    async (db) => {
      await db.execute('DELETE FROM novels WHERE id = $1', [id]);
    },
    () => mockStorage.deleteNovel(id),
  );
}
