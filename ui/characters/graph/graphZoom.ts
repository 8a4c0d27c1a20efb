// What the canvas leaves out far from the graph, where nobody can see it. The figures are zoom
// factors of the canvas (1 draws the graph at its own size).

/**
 * Under a quarter of the size a Romance edge's dash (5 units) is about a pixel on a line under one:
 * its motion cannot be seen, and repainting the edges at every frame for it would keep the page
 * busy as long as the graph is shown, so the dashes stand still there.
 */
export const MOVING_DASHES_FROM_ZOOM = 0.25;

/**
 * Under half the size an edge chip's type is text of 5 pixels and its bin an icon of 5: the chip
 * keeps its outline and type, and leaves the bin (the chip's own click still opens the edit).
 */
export const CHIP_DETAIL_FROM_ZOOM = 0.5;
