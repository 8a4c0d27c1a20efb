// What the overview page loads for one novel: the novel with its totals and
// lists read, every novel of the library, and the novels of its saga.

import { selectNovelChapterTotals } from '../data/tables/chapters';
import { selectAllNovels } from '../data/tables/novels';
import type { Novel } from '../data/types';
import { toSummary, type NovelSummary } from '../library';
import { activeNovelIds } from './activeNovels';

export interface NovelOverview {
  novel: NovelSummary;
  allNovels: Novel[];
  activeNovelIds: number[];
}

/** The id of the address's id parameter; null for anything but a whole positive number. */
export function wantedNovelId(param: string | null): number | null {
  if (param === null || !/^\d+$/.test(param.trim())) return null;
  const id = Number(param);
  return Number.isSafeInteger(id) && id > 0 ? id : null;
}

/** The novel's overview; null when no novel has the id. */
export async function loadNovelOverview(id: number): Promise<NovelOverview | null> {
  const allNovels = await selectAllNovels();
  const row = allNovels.find((novel) => novel.id === id);
  if (!row) return null;
  const totals = await selectNovelChapterTotals(id);
  return {
    novel: toSummary({ ...row, chapter_count: totals.count, total_word_count: totals.words }),
    allNovels,
    activeNovelIds: activeNovelIds(row, allNovels),
  };
}
