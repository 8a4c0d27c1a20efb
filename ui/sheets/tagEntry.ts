// The rules of a chip list typed into one input.

/** Typed text: every comma-ended piece becomes a tag (trimmed, non-empty, new); the last piece stays typed. */
export function splitTyped(text: string, tags: readonly string[]): { added: string[]; rest: string } {
  const pieces = text.split(',');
  const rest = pieces.pop() ?? '';
  const added: string[] = [];
  for (const piece of pieces) {
    const tag = piece.trim();
    if (tag !== '' && !tags.includes(tag) && !added.includes(tag)) added.push(tag);
  }
  return { added, rest };
}

/** The tags after committing the typed text (Enter or leaving the input). */
export function commitTyped(text: string, tags: readonly string[]): string[] | null {
  const tag = text.trim();
  return tag !== '' && !tags.includes(tag) ? [...tags, tag] : null;
}
