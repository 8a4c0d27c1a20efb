// Which novels of the open world are linked into its encyclopedia. A click on a
// novel's box is an intent (link or unlink) that is shown at once; intents are
// stored one after another, and one that fails to store drops out, so the
// boxes show what is stored plus what is still on its way.

export interface LinkIntent {
  novelId: number;
  link: boolean;
}

export interface NovelLinks {
  /** The linked novels as stored, in the order they were linked. */
  stored: number[];
  /** Intents not stored yet, in click order. */
  pending: LinkIntent[];
}

export const NO_LINKS: NovelLinks = { stored: [], pending: [] };

/** Linking appends the novel (once); unlinking removes it. */
export function applyIntent(list: readonly number[], { novelId, link }: LinkIntent): number[] {
  if (!link) return list.filter((id) => id !== novelId);
  return list.includes(novelId) ? [...list] : [...list, novelId];
}

/** The linked novels as shown: the stored ones with every pending intent applied. */
export const shownLinks = ({ stored, pending }: NovelLinks): number[] => pending.reduce(applyIntent, stored);

/** The intent of a click on a novel's box: the opposite of what the box shows. */
export const intentFor = (links: NovelLinks, novelId: number): LinkIntent => ({
  novelId,
  link: !shownLinks(links).includes(novelId),
});

/** The intent has been stored (ok) or has failed; either way it is no longer pending. */
export function settleIntent(links: NovelLinks, intent: LinkIntent, ok: boolean): NovelLinks {
  return {
    stored: ok ? applyIntent(links.stored, intent) : links.stored,
    pending: links.pending.filter((pending) => pending !== intent),
  };
}
