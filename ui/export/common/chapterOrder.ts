// Chapter order of every exporter: by order_index when the records carry it,
// chapters sharing an index in id order (as the workspace lists them); records
// without an index keep the order given.

function compareNumbers(a: number | null | undefined, b: number | null | undefined): number {
  const aHas = typeof a === 'number';
  const bHas = typeof b === 'number';
  if (aHas && bHas) return a - b;
  return aHas === bHas ? 0 : aHas ? -1 : 1;
}

/** What the order is read from. */
interface Placed {
  id?: number;
  order_index?: number | null;
}

export function orderChapters<T extends Placed>(chapters: readonly T[]): T[] {
  if (!chapters.some((chapter) => chapter.order_index !== undefined)) return [...chapters];
  return [...chapters].sort((a, b) => compareNumbers(a.order_index, b.order_index) || compareNumbers(a.id, b.id));
}
