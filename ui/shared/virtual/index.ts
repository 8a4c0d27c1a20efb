export { VirtualGrid, type CellMeasure } from './VirtualGrid';
export { useWindowRows, type RowMeasure } from './useWindowRows';
