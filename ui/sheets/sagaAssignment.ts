// Linking a record to the novels of a saga: one home novel and a list of others.

export type NovelLinks = { home: number | null; list: number[] };

/** Ticking appends the novel; unticking removes every occurrence of it. */
export function toggleLinked(list: readonly number[], novelId: number, ticked: boolean): number[] {
  return ticked ? [...list, novelId] : list.filter((id) => id !== novelId);
}

/** "Hacer Original": the novel becomes home and the previous home joins the list. */
export function makeOriginal({ home, list }: NovelLinks, novelId: number): NovelLinks {
  const withPrevious = home !== null && !list.includes(home) ? [...list, home] : [...list];
  return { home: novelId, list: withPrevious.filter((id) => id !== novelId) };
}
