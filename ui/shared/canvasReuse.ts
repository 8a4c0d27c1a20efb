// A rebuilt list of canvas nodes or edges against the drawn one: what comes out the same keeps its
// object, so the canvas neither draws nor measures it again (a change redraws only what it touched).

import type { Edge, Node } from '@xyflow/react';

const sameJson = (a: unknown, b: unknown) => JSON.stringify(a) === JSON.stringify(b);

/** Key by key, the same value or one that reads the same. */
function sameData(a: Record<string, unknown>, b: Record<string, unknown>): boolean {
  const keys = Object.keys(a);
  return (
    keys.length === Object.keys(b).length && keys.every((key) => Object.is(a[key], b[key]) || sameJson(a[key], b[key]))
  );
}

/**
 * The rebuilt nodes against the drawn ones, each keeping its selection, and its drawn position with
 * keepPositions (it may have been dragged). A node that only moved, faded or was hidden keeps its
 * measured size and handles; one whose data changed is measured again, for it may be of another
 * size or draw other handles, and edges end at handles the canvas has measured.
 */
export function reuseNodes<N extends Node>(drawn: readonly N[], view: readonly N[], keepPositions = false): N[] {
  const before = new Map(drawn.map((node) => [node.id, node]));
  return view.map((node) => {
    const old = before.get(node.id);
    if (!old) return node;
    const next: N = {
      ...node,
      position: keepPositions ? old.position : node.position,
      selected: old.selected,
      dragging: old.dragging,
    };
    if (old.type !== next.type || !sameData(old.data, next.data)) return next;
    const unchanged =
      old.position.x === next.position.x &&
      old.position.y === next.position.y &&
      old.hidden === next.hidden &&
      sameJson(old.style, next.style);
    return unchanged ? old : { ...next, measured: old.measured };
  });
}

/** Whether an edge draws the same: its ends and handles, label, type, visibility, data and look. */
const sameEdge = (a: Edge, b: Edge) =>
  a.source === b.source &&
  a.target === b.target &&
  (a.sourceHandle ?? null) === (b.sourceHandle ?? null) &&
  (a.targetHandle ?? null) === (b.targetHandle ?? null) &&
  a.type === b.type &&
  a.hidden === b.hidden &&
  a.animated === b.animated &&
  sameJson([a.label, a.data, a.style, a.markerEnd], [b.label, b.data, b.style, b.markerEnd]);

/**
 * The rebuilt edges, each keeping the drawn object of its id (and so its selection) when nothing
 * of it changed: a save of the whole set redraws only the edges it changed.
 */
export function reuseEdges<E extends Edge>(drawn: readonly E[], view: readonly E[]): E[] {
  const before = new Map(drawn.map((edge) => [edge.id, edge]));
  return view.map((edge) => {
    const old = before.get(edge.id);
    return old !== undefined && sameEdge(old, edge) ? old : edge;
  });
}
