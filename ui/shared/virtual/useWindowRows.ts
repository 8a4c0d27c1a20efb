// Rows of a long list drawn only near the screen. The page scrolls as a whole
// (the window), so the list is placed by its distance from the top of the
// document and its rows are measured as they are drawn. Rows above and below
// the drawn ones are stood in for by padding of the same height, so the list
// keeps its own elements and layout.

import { useWindowVirtualizer } from '@tanstack/react-virtual';
import { useCallback, useLayoutEffect, useState, type RefObject } from 'react';

/** Height drawn beyond each edge of the screen, so that keyboard focus and quick scrolls find rows ready. */
const OVERSCAN_PX = 700;

/** The attributes that let the first element of a row be measured. */
export interface RowMeasure {
  ref: (element: Element | null) => void;
  'data-index': number;
}

export interface WindowRows {
  /** Indexes of the rows to draw, in order. */
  rows: number[];
  /** Space standing in for the rows above and below the drawn ones. */
  before: number;
  after: number;
  /** What the first element of the given row carries so that the row's height is measured. */
  measure: (row: number) => RowMeasure;
}

/** The distance from the top of the document to the element, kept up to date as the page above it changes. */
function useDocumentOffset(list: RefObject<HTMLElement | null>, enabled: boolean): number {
  const [offset, setOffset] = useState(0);
  useLayoutEffect(() => {
    const element = list.current;
    if (!enabled || !element) return;
    const read = () => setOffset(Math.round(element.getBoundingClientRect().top + window.scrollY));
    read();
    const observer = new ResizeObserver(read);
    observer.observe(document.body);
    return () => observer.disconnect();
  }, [list, enabled]);
  return offset;
}

/**
 * The rows of the list element to draw. gap is the space between two rows
 * (measured rows count it below themselves); estimate is a row's height
 * before it is measured.
 */
export function useWindowRows(
  list: RefObject<HTMLElement | null>,
  { count, estimate, gap, enabled }: { count: number; estimate: number; gap: number; enabled: boolean },
): WindowRows {
  const scrollMargin = useDocumentOffset(list, enabled);
  const virtualizer = useWindowVirtualizer({
    count: enabled ? count : 0,
    estimateSize: () => estimate + gap,
    overscan: Math.max(2, Math.ceil(OVERSCAN_PX / (estimate + gap))),
    scrollMargin,
    measureElement: (element) => element.getBoundingClientRect().height + gap,
  });
  const items = virtualizer.getVirtualItems();
  const first = items[0];
  const last = items[items.length - 1];
  const measureElement = virtualizer.measureElement;
  const measure = useCallback(
    (row: number): RowMeasure => ({ ref: measureElement, 'data-index': row }),
    [measureElement],
  );
  return {
    rows: items.map((item) => item.index),
    before: first ? first.start - scrollMargin : 0,
    after: last ? virtualizer.getTotalSize() - (last.end - scrollMargin) : 0,
    measure,
  };
}

export interface WindowList extends Omit<WindowRows, 'rows' | 'measure'> {
  /** Indexes of the rows to draw, in order: every row while the list is drawn whole. */
  drawn: number[];
  /** What a drawn row's first element carries; nothing while the list is drawn whole. */
  measure: (row: number) => RowMeasure | undefined;
}

/** How a list's rows are drawn: a row's height before it is measured, the gap between two rows, and up to how many rows the list is drawn whole. */
export interface ListShape {
  estimate: number;
  gap: number;
  drawWholeUpTo: number;
}

/** The rows of a list of count rows: drawn whole up to shape.drawWholeUpTo rows, beyond that only those near the screen. */
export function useWindowList(list: RefObject<HTMLElement | null>, count: number, shape: ListShape): WindowList {
  const long = count > shape.drawWholeUpTo;
  const { rows, before, after, measure } = useWindowRows(list, {
    count,
    estimate: shape.estimate,
    gap: shape.gap,
    enabled: long,
  });
  return {
    drawn: long ? rows.filter((index) => index < count) : Array.from({ length: count }, (_, index) => index),
    before,
    after,
    measure: long ? measure : () => undefined,
  };
}
