import { useLayoutEffect, useRef, useState, type ReactNode, type RefObject } from 'react';
import { useWindowRows, type RowMeasure } from './useWindowRows';

/** What a cell's element carries: the first cell of each drawn row is measured. */
export type CellMeasure = RowMeasure | undefined;

interface VirtualGridProps {
  /** Number of cells, in the grid's order. */
  count: number;
  /** Draws one cell; its root element spreads measure when given. */
  renderCell: (index: number, measure: CellMeasure) => ReactNode;
  /** The grid's classes: its columns at each width and its gap. */
  className: string;
  /** The gap between two rows, in pixels, as the classes set it. */
  rowGap: number;
  /** A row's height before it is measured. */
  estimateRowHeight: number;
  /** Up to this many cells the grid is drawn whole. */
  drawWholeUpTo: number;
}

/** The number of columns the grid's classes give it at its present width. */
function useColumnCount(grid: RefObject<HTMLElement | null>, enabled: boolean): number {
  const [columns, setColumns] = useState(1);
  useLayoutEffect(() => {
    const element = grid.current;
    if (!enabled || !element) return;
    const read = () => {
      const tracks = getComputedStyle(element).gridTemplateColumns.match(/[\d.]+px/g);
      setColumns(Math.max(1, tracks?.length ?? 1));
    };
    read();
    const observer = new ResizeObserver(read);
    observer.observe(element);
    return () => observer.disconnect();
  }, [grid, enabled]);
  return columns;
}

/**
 * A CSS grid that, once it holds more cells than fit a large screen, draws
 * only the rows near the screen: the same element and classes, the rows above
 * and below stood in for by padding. Cells keep their order and columns.
 */
export function VirtualGrid({
  count,
  renderCell,
  className,
  rowGap,
  estimateRowHeight,
  drawWholeUpTo,
}: VirtualGridProps) {
  const grid = useRef<HTMLDivElement>(null);
  const virtual = count > drawWholeUpTo;
  const columns = useColumnCount(grid, virtual);
  const { rows, before, after, measure } = useWindowRows(grid, {
    count: Math.ceil(count / columns),
    estimate: estimateRowHeight,
    gap: rowGap,
    enabled: virtual,
  });

  if (!virtual) {
    return (
      <div ref={grid} className={className}>
        {Array.from({ length: count }, (_, index) => renderCell(index, undefined))}
      </div>
    );
  }
  const cells: ReactNode[] = [];
  for (const row of rows) {
    const first = row * columns;
    for (let index = first; index < Math.min(first + columns, count); index++) {
      cells.push(renderCell(index, index === first ? measure(row) : undefined));
    }
  }
  return (
    <div ref={grid} className={className} style={{ paddingTop: before, paddingBottom: after }}>
      {cells}
    </div>
  );
}
