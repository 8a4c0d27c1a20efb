// The chapters columns that a single-field write may set. The column name is
// put into the statement text, so it must come from this list and never from
// anything typed or read from outside.

export const CHAPTER_FIELDS = [
  'title',
  'summary',
  'objective',
  'location',
  'plotting_color',
  'arc_name',
  'tension_level',
  'characters',
  'status',
  'content',
] as const;

export type ChapterField = (typeof CHAPTER_FIELDS)[number];

export function isChapterField(name: unknown): name is ChapterField {
  return typeof name === 'string' && (CHAPTER_FIELDS as readonly string[]).includes(name);
}

/** The column name itself, after the run-time check; throws for any other name. */
export function checkedChapterField(name: unknown): ChapterField {
  if (!isChapterField(name)) throw new Error(`not a chapter field: ${String(name)}`);
  return name;
}

/** The value as the column stores it: the cast as JSON text of its id list, the tension as a number. */
export function storedFieldValue(field: ChapterField, value: unknown): unknown {
  if (field === 'characters') return JSON.stringify(Array.isArray(value) ? value : []);
  if (field === 'tension_level') return Number(value);
  return value;
}
