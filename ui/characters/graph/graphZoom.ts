// What the canvas leaves out far from the graph, where nobody can see it. The figures are zoom
// factors of the canvas (1 draws the graph at its own size).

/**
 * Under half the size an edge chip's type is text of 5 pixels and its bin an icon of 5: the chip
 * keeps its outline and type, and leaves the bin (the chip's own click still opens the edit).
 */
export const CHIP_DETAIL_FROM_ZOOM = 0.5;
