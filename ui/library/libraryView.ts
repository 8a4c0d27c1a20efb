// The shown list of the library: the loaded list filtered by text and sorted
// by one of four keys, always derived afresh and never reordering the loaded list.

import { onFirstUse } from '../shared/formats';
import { pointInTime } from '../shared/timestamps';
import type { NovelSummary } from './novelSummary';

export type NovelSortKey = 'newest' | 'oldest' | 'a-z' | 'z-a';

export const SORT_OPTIONS: readonly { key: NovelSortKey; label: string }[] = [
  { key: 'newest', label: 'Más recientes' },
  { key: 'oldest', label: 'Más antiguas' },
  { key: 'a-z', label: 'A - Z' },
  { key: 'z-a', label: 'Z - A' },
];

type Shown = Pick<NovelSummary, 'title' | 'description' | 'saga' | 'created_at'>;

const contains = (field: string | null | undefined, needle: string) => !!field && field.toLowerCase().includes(needle);

/** Whether the entry stays under the filter text (title, description or saga; blanks are part of the needle). */
export function matchesFilter(novel: Shown, filterText: string): boolean {
  if (filterText.trim() === '') return true;
  const needle = filterText.toLowerCase();
  return contains(novel.title, needle) || contains(novel.description, needle) || contains(novel.saga, needle);
}

const byTime = (a: Shown, b: Shown) => {
  const [x, y] = [pointInTime(a.created_at), pointInTime(b.created_at)];
  return x === y ? 0 : x < y ? -1 : 1;
};

const collator = onFirstUse(() => new Intl.Collator());
const byTitle = (a: Shown, b: Shown) => collator().compare(a.title ?? '', b.title ?? '');

const ORDER: Record<NovelSortKey, (a: Shown, b: Shown) => number> = {
  newest: (a, b) => byTime(b, a),
  oldest: byTime,
  'a-z': byTitle,
  'z-a': (a, b) => byTitle(b, a),
};

/** A new list: the entries that match the filter, stably sorted (equal keys keep the load order). */
export function shownNovels<T extends Shown>(loaded: readonly T[], filterText: string, sortKey: NovelSortKey): T[] {
  return loaded.filter((novel) => matchesFilter(novel, filterText)).sort(ORDER[sortKey]);
}
