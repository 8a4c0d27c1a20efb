import dagre from '@dagrejs/dagre';
import { describe, expect, it } from 'vitest';
import { layeredLayout, type LayeredLayoutOptions } from './layeredLayout';

/** The same layout by the general layered layout, with every edge given to it. */
function general(ids: readonly string[], options: LayeredLayoutOptions) {
  const graph = new dagre.graphlib.Graph();
  graph.setGraph({
    rankdir: options.direction,
    nodesep: options.nodeGap,
    ranksep: options.layerGap,
    ...(options.alignUpLeft ? { align: 'UL' } : {}),
  });
  graph.setDefaultEdgeLabel(() => ({}));
  for (const id of ids) graph.setNode(id, { width: options.width, height: options.height });
  dagre.layout(graph);
  return new Map(
    ids.map((id) => {
      const { x, y } = graph.node(id);
      return [id, { x: x - options.width / 2, y: y - options.height / 2 }];
    }),
  );
}

describe('layered layout without edges', () => {
  // Ids out of alphabetical order, so that the given order is the one kept.
  const ids = ['loc-9', 'char-10', 'item-2', 'char-1', 'time-33', 'fac-4', 'magic-7'];
  const cases: Array<[string, LayeredLayoutOptions]> = [
    [
      'left to right, up-left',
      { direction: 'LR', width: 220, height: 80, nodeGap: 50, layerGap: 150, alignUpLeft: true },
    ],
    ['top to bottom', { direction: 'TB', width: 140, height: 140, nodeGap: 60, layerGap: 100 }],
  ];

  it.each(cases)('places the nodes as the general layout does (%s)', (_, options) => {
    expect(layeredLayout(ids, [], options)).toEqual(general(ids, options));
    // Edges to unknown ids are ignored, so they change nothing.
    expect(layeredLayout(ids, [{ source: 'loc-9', target: 'gone-1' }], options)).toEqual(general(ids, options));
  });

  it('lays out thousands of nodes in a column, in the order given', () => {
    const many = Array.from({ length: 10_000 }, (_, index) => `n-${(index * 7919) % 10_000}`);
    const placed = layeredLayout(many, [], cases[0]![1]);
    expect(placed.get(many[0]!)).toEqual({ x: 0, y: 0 });
    expect(placed.get(many[9_999]!)).toEqual({ x: 0, y: 9_999 * 130 });
  });
});
