import { layeredLayout } from '../../shared/layeredLayout';
import type { GraphEdge, GraphNode } from './relationshipModel';

const NODE_SIZE = 140;

/** Layers from top to bottom; each node's position is its computed centre less half its size. */
export function layoutRelationshipGraph(nodes: readonly GraphNode[], edges: readonly GraphEdge[]): GraphNode[] {
  const placed = layeredLayout(
    nodes.map((node) => node.id),
    edges,
    { direction: 'TB', width: NODE_SIZE, height: NODE_SIZE, nodeGap: 100, layerGap: 120 },
  );
  return nodes.map((node) => ({ ...node, position: placed.get(node.id)! }));
}
