export { VirtualGrid, type CellMeasure } from './VirtualGrid';
export { useWindowList, useWindowRows, type ListShape, type RowMeasure } from './useWindowRows';
