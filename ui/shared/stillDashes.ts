// The dashes of animated canvas edges, far from the graph. Under a quarter of the size an edge's
// dash (5 units) is about a pixel on a line under one: its motion cannot be seen, and repainting
// every edge in view at every frame for it keeps the page busy as long as the graph is shown — a
// large graph fitted far out holds hundreds of long edges, and the page stops answering for
// seconds at a time. There the dashes stand still.

import { useViewportStore, type ViewportStore } from '@xyflow/react';
import './stillDashes.css';

export const MOVING_DASHES_FROM_ZOOM = 0.25;

const dashesStill = (state: ViewportStore) => state.transform[2] < MOVING_DASHES_FROM_ZOOM;

/** The class the canvas's box takes while its edges' dashes stand still; inside the canvas provider. */
export function useStillDashesClass(): string | undefined {
  return useViewportStore(dashesStill) ? 'still-dashes' : undefined;
}
