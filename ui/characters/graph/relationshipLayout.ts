import dagre from '@dagrejs/dagre';
import type { GraphEdge, GraphNode } from './relationshipModel';

const NODE_SIZE = 140;

/** Layers from top to bottom; each node's position is its computed centre less half its size. */
export function layoutRelationshipGraph(nodes: readonly GraphNode[], edges: readonly GraphEdge[]): GraphNode[] {
  const graph = new dagre.graphlib.Graph();
  graph.setGraph({ rankdir: 'TB', ranksep: 120, nodesep: 100 });
  graph.setDefaultEdgeLabel(() => ({}));
  for (const node of nodes) graph.setNode(node.id, { width: NODE_SIZE, height: NODE_SIZE });
  for (const edge of edges) graph.setEdge(edge.source, edge.target);
  dagre.layout(graph);
  return nodes.map((node) => {
    const { x, y } = graph.node(node.id);
    return { ...node, position: { x: x - NODE_SIZE / 2, y: y - NODE_SIZE / 2 } };
  });
}
