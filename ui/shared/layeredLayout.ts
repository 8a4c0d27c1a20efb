// A layered graph layout: nodes of one size placed in layers along the edges,
// each position being the top-left corner of the node's box.

import dagre from '@dagrejs/dagre';

export interface LayeredLayoutOptions {
  /** Layers from left to right (LR) or from top to bottom (TB). */
  direction: 'LR' | 'TB';
  width: number;
  height: number;
  /** Space between nodes of one layer, and between layers. */
  nodeGap: number;
  layerGap: number;
  /** Aligns the nodes up and left in their layers. */
  alignUpLeft?: boolean;
  /**
   * The edges form a tree or a forest: every edge already spans one layer, so the layers are taken
   * from a tight tree without the search for shorter edges (the same layers, found sooner).
   */
  tree?: boolean;
}

/** The top-left corner of every node, by id. */
export type Placed = Map<string, { x: number; y: number }>;

/** What a layout needs, as one message. */
export interface LayeredLayoutRequest {
  ids: readonly string[];
  edges: ReadonlyArray<{ source: string; target: string }>;
  options: LayeredLayoutOptions;
}

/** The top-left position of every node id; edges between unknown ids are ignored. */
export function layeredLayout(
  ids: readonly string[],
  edges: ReadonlyArray<{ source: string; target: string }>,
  options: LayeredLayoutOptions,
): Placed {
  const { direction, width, height, nodeGap, layerGap, alignUpLeft, tree } = options;
  const known = new Set(ids);
  const usable = edges.filter(({ source, target }) => known.has(source) && known.has(target));
  // Without edges every node is in the first layer, in the order given: the layout is a single
  // line, which the full layout takes seconds to find for thousands of nodes.
  if (usable.length === 0) return singleLayer(ids, options);
  const graph = new dagre.graphlib.Graph();
  graph.setGraph({
    rankdir: direction,
    nodesep: nodeGap,
    ranksep: layerGap,
    ...(alignUpLeft ? { align: 'UL' } : {}),
    ...(tree ? { ranker: 'tight-tree' } : {}),
  });
  graph.setDefaultEdgeLabel(() => ({}));
  for (const id of ids) graph.setNode(id, { width, height });
  for (const { source, target } of usable) graph.setEdge(source, target);
  dagre.layout(graph);
  return new Map(
    ids.map((id) => {
      const { x, y } = graph.node(id);
      return [id, { x: x - width / 2, y: y - height / 2 }];
    }),
  );
}

/** Every node in one layer, in the given order: a column for layers from left to right, a row for top to bottom. */
function singleLayer(ids: readonly string[], { direction, width, height, nodeGap }: LayeredLayoutOptions): Placed {
  const step = (direction === 'LR' ? height : width) + nodeGap;
  return new Map(
    ids.map((id, index) => [id, direction === 'LR' ? { x: 0, y: index * step } : { x: index * step, y: 0 }]),
  );
}
