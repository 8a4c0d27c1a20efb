/**
 * The novel id of the address as an integer, read once: a run of decimal
 * digits naming a positive safe integer. Anything else (missing, blank,
 * signs, fractions, letters) is no id at all.
 */
export function parseNovelId(text: string | null | undefined): number | null {
  if (!text || !/^\d+$/.test(text)) return null;
  const id = Number(text);
  return Number.isSafeInteger(id) && id > 0 ? id : null;
}
