// A new view of the graph against what the canvas holds: nodes and edges that come out the same
// keep their objects, so the canvas neither draws nor measures them again (a cast of hundreds
// redraws only what a change touched).

import type { Edge, Node } from '@xyflow/react';

const sameJson = (a: unknown, b: unknown) => JSON.stringify(a) === JSON.stringify(b);

/**
 * The view's nodes against the drawn ones. Without a new layout a drawn node keeps its position
 * (it may have been dragged). A node that only moved, faded or was hidden keeps its measured size
 * and handles; one whose data changed is measured again, for it may draw other handles (the
 * current character has no incoming one) and edges end at handles the canvas has measured.
 */
export function reuseNodes<N extends Node>(drawn: readonly N[], view: readonly N[], relayout: boolean): N[] {
  const before = new Map(drawn.map((node) => [node.id, node]));
  return view.map((node) => {
    const old = before.get(node.id);
    if (!old) return node;
    const next = relayout ? node : { ...node, position: old.position };
    if (!sameJson(old.data, next.data)) return next;
    const unchanged =
      old.position.x === next.position.x &&
      old.position.y === next.position.y &&
      old.hidden === next.hidden &&
      sameJson(old.style, next.style);
    return unchanged ? old : { ...next, measured: old.measured };
  });
}

/** The view's edges, each keeping the drawn object of its id when nothing of it changed. */
export function reuseEdges<E extends Edge>(drawn: readonly E[], view: readonly E[]): E[] {
  const before = new Map(drawn.map((edge) => [edge.id, edge]));
  return view.map((edge) => {
    const old = before.get(edge.id);
    const same =
      old !== undefined &&
      old.source === edge.source &&
      old.target === edge.target &&
      old.hidden === edge.hidden &&
      old.animated === edge.animated &&
      sameJson([old.data, old.style], [edge.data, edge.style]);
    return same ? old : edge;
  });
}
