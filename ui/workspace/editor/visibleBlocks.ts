// Which part of the document is on screen: the run of top-level blocks whose
// boxes reach into the window's height, widened by a margin above and below.

import type { EditorView } from '@tiptap/pm/view';

/** Whether the editable area can be measured here (a browser with layout, not a test DOM). */
export const canMeasureLayout = typeof ResizeObserver !== 'undefined';

/**
 * The document range [from, to] of the top-level blocks that lie within
 * `margin` pixels of the window's visible height, or null when the area is
 * not laid out (not in the page, no size). Blocks stack from top to bottom, so
 * the first and the last are found by bisection.
 */
export function visibleRange(view: EditorView, margin: number): [number, number] | null {
  const blocks = view.dom.children;
  const count = blocks.length;
  if (count === 0 || !view.dom.isConnected || view.dom.getBoundingClientRect().height === 0) return null;
  const top = -margin;
  const bottom = window.innerHeight + margin;
  const rect = (index: number) => blocks[index]!.getBoundingClientRect();
  let low = 0;
  let high = count - 1;
  while (low < high) {
    const middle = (low + high) >> 1;
    if (rect(middle).bottom < top) low = middle + 1;
    else high = middle;
  }
  const first = low;
  high = count - 1;
  while (low < high) {
    const middle = (low + high + 1) >> 1;
    if (rect(middle).top > bottom) high = middle - 1;
    else low = middle;
  }
  const last = blocks[low]!;
  try {
    return [view.posAtDOM(blocks[first]!, 0), view.posAtDOM(last, last.childNodes.length)];
  } catch {
    return null;
  }
}
