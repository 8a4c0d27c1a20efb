// How much text a chapter has for the assistant: its HTML with every tag
// removed (a tag being "<" up to the next ">", or to the end), trimmed.

const TAG = /<[^>]*>?/g;

/** Fewer characters than this: no summary. */
export const SUMMARY_MIN_CHARS = 50;
/** Fewer characters than this: no tool run. */
export const TOOL_MIN_CHARS = 10;

export function plainText(html: string | null | undefined): string {
  return (html ?? '').replace(TAG, '').trim();
}

/** Whether the chapter's text has at least min characters (letters as written, not UTF-16 units). */
export function hasEnoughText(html: string | null | undefined, min: number): boolean {
  return [...plainText(html)].length >= min;
}
