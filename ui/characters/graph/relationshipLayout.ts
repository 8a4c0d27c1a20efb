import { layeredLayout } from '../../shared/layeredLayout';
import type { EntityNodeId, GraphEdge, GraphNode } from './relationshipModel';

const NODE_SIZE = 140;

/**
 * The edges that give the layers: a breadth-first tree from the current
 * character (the first node), each edge from a node to one it reaches first.
 * Laying out every edge of a dense cast spends minutes on the long edges
 * across many layers (300 characters with 1,500 entries: over two minutes);
 * on the tree each character sits one layer below a character it is linked
 * to, and the canvas still draws every edge.
 */
export function layeringEdges(nodes: readonly GraphNode[], edges: readonly GraphEdge[]) {
  const neighbours = new Map<EntityNodeId, EntityNodeId[]>();
  for (const { source, target } of edges) {
    neighbours.set(source, [...(neighbours.get(source) ?? []), target]);
    neighbours.set(target, [...(neighbours.get(target) ?? []), source]);
  }
  const tree: Array<{ source: EntityNodeId; target: EntityNodeId }> = [];
  const seen = new Set<EntityNodeId>();
  for (const root of nodes) {
    if (seen.has(root.id)) continue;
    seen.add(root.id);
    const queue = [root.id];
    for (let next = queue.shift(); next !== undefined; next = queue.shift()) {
      for (const other of neighbours.get(next) ?? []) {
        if (seen.has(other)) continue;
        seen.add(other);
        queue.push(other);
        tree.push({ source: next, target: other });
      }
    }
  }
  return tree;
}

/** Layers from top to bottom; each node's position is its computed centre less half its size. */
export function layoutRelationshipGraph(nodes: readonly GraphNode[], edges: readonly GraphEdge[]): GraphNode[] {
  const placed = layeredLayout(
    nodes.map((node) => node.id),
    layeringEdges(nodes, edges),
    { direction: 'TB', width: NODE_SIZE, height: NODE_SIZE, nodeGap: 100, layerGap: 120, tree: true },
  );
  return nodes.map((node) => ({ ...node, position: placed.get(node.id)! }));
}

/**
 * The nodes at the positions they had in the former layout, when every one of them had one (an
 * addition or removal of a relationship among the nodes shown, a renamed character): redrawing
 * only what changed, not a new arrangement of a cast of hundreds. Null when a node is new.
 */
export function keptLayout(former: readonly GraphNode[], nodes: readonly GraphNode[]): GraphNode[] | null {
  const placed = new Map(former.map((node) => [node.id, node.position]));
  const kept: GraphNode[] = [];
  for (const node of nodes) {
    const position = placed.get(node.id);
    if (!position) return null;
    kept.push({ ...node, position });
  }
  return kept;
}
