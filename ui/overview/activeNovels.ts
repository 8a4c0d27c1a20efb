// Which novels' entries the overview's cast lists: the whole saga, matched by
// its exact name, or the novel alone when it belongs to none.

export function activeNovelIds(
  novel: { id: number; saga?: string | null },
  allNovels: ReadonlyArray<{ id: number; saga?: string | null }>,
): number[] {
  const saga = novel.saga ?? '';
  if (saga === '') return [novel.id];
  const ids = allNovels.filter((other) => other.saga === saga).map((other) => other.id);
  return ids.includes(novel.id) ? ids : [novel.id, ...ids];
}
