// The relationship graph as data: entries stored in their owner's metadata
// become edges between character nodes; the part connected to the current
// character is what the canvas shows.

import type { Character } from '../../data/types';
import { safeParse } from '../../data/safeParse';

export type RelationshipType = 'Amistad' | 'Enemistad' | 'Familia' | 'Romance';
export const RELATIONSHIP_TYPES: readonly RelationshipType[] = ['Amistad', 'Enemistad', 'Familia', 'Romance'];

/** One entry of the owner's metadata.relationships. */
export interface RelationshipEntry {
  targetId: string;
  type: string;
  description: string;
}

export const TYPE_COLORS: Readonly<Record<RelationshipType, string>> = {
  Amistad: '#3b82f6',
  Enemistad: '#ef4444',
  Familia: '#eab308',
  Romance: '#d946ef',
};
const OTHER_COLOR = '#cbd5e1';

export const typeColor = (type: string): string =>
  Object.hasOwn(TYPE_COLORS, type) ? TYPE_COLORS[type as RelationshipType] : OTHER_COLOR;

/** "character-12" and the like: the kind, a hyphen and the row's id. */
export type EntityNodeId = string;

export const characterNodeId = (id: number): EntityNodeId => `character-${id}`;

/** The kind (first piece) and the id (last piece, as a whole number) of a node id. */
export function parseNodeId(nodeId: EntityNodeId): { kind: string; id: number } {
  const pieces = nodeId.split('-');
  return { kind: pieces[0] ?? '', id: Number.parseInt(pieces[pieces.length - 1] ?? '', 10) };
}

export interface GraphNodeData extends Record<string, unknown> {
  label: string;
  image: string | null;
  type: string;
  isCurrent: boolean;
}

export interface GraphNode {
  id: EntityNodeId;
  type: 'customChar';
  position: { x: number; y: number };
  data: GraphNodeData;
}

export interface GraphEdgeData extends Record<string, unknown> {
  label: string;
  description: string;
  owner: EntityNodeId;
  target: EntityNodeId;
}

export interface GraphEdge {
  id: string;
  type: 'customRel';
  source: EntityNodeId;
  target: EntityNodeId;
  animated: boolean;
  style: { stroke: string; strokeWidth: number };
  data: GraphEdgeData;
}

export type GraphRow = Pick<Character, 'id' | 'name' | 'image' | 'metadata'>;

/** The owner's entries; a metadata text that does not parse gives none. */
export function relationshipsOf(metadata: unknown): RelationshipEntry[] {
  const object = typeof metadata === 'string' ? safeParse<unknown>(metadata, null) : metadata;
  const list = (object as { relationships?: unknown } | null)?.relationships;
  return Array.isArray(list) ? (list as RelationshipEntry[]) : [];
}

/** An edge touching the current character always starts at it. */
function edgeFor(owner: EntityNodeId, entry: RelationshipEntry, current: EntityNodeId | null): GraphEdge {
  const target = String(entry.targetId);
  const towardsCurrent = target === current;
  return {
    id: `e-manual-${owner}-${target}-${entry.type}`,
    type: 'customRel',
    source: towardsCurrent ? target : owner,
    target: towardsCurrent ? owner : target,
    animated: entry.type === 'Romance',
    style: { stroke: typeColor(entry.type), strokeWidth: 3 },
    data: { label: entry.type, description: entry.description ?? '', owner, target },
  };
}

/** Node ids reachable from start over the edges in either direction. */
export function componentOf(start: EntityNodeId, edges: readonly GraphEdge[]): Set<EntityNodeId> {
  const neighbours = new Map<EntityNodeId, EntityNodeId[]>();
  const link = (a: EntityNodeId, b: EntityNodeId) => neighbours.set(a, [...(neighbours.get(a) ?? []), b]);
  for (const edge of edges) {
    link(edge.source, edge.target);
    link(edge.target, edge.source);
  }
  const seen = new Set([start]);
  const queue = [start];
  for (let next = queue.shift(); next !== undefined; next = queue.shift()) {
    for (const other of neighbours.get(next) ?? []) {
      if (!seen.has(other)) {
        seen.add(other);
        queue.push(other);
      }
    }
  }
  return seen;
}

/**
 * The nodes and edges of the component that holds the current character,
 * before layout (every node at 0, 0). The current character's entries come
 * from the sheet's metadata when given. Without a current character, nothing.
 */
export function buildRelationshipGraph(
  rows: readonly GraphRow[],
  currentCharId: number | null | undefined,
  currentMetadata: unknown,
): { nodes: GraphNode[]; edges: GraphEdge[] } {
  if (currentCharId == null) return { nodes: [], edges: [] };
  const current = characterNodeId(currentCharId);
  const ordered = [
    ...rows.filter((row) => row.id === currentCharId),
    ...rows.filter((row) => row.id !== currentCharId),
  ];
  const nodes: GraphNode[] = ordered.map((row) => ({
    id: characterNodeId(row.id),
    type: 'customChar',
    position: { x: 0, y: 0 },
    data: { label: row.name, image: row.image, type: 'character', isCurrent: row.id === currentCharId },
  }));
  const edges = ordered.flatMap((row) => {
    const owner = characterNodeId(row.id);
    const metadata = row.id === currentCharId && currentMetadata != null ? currentMetadata : row.metadata;
    return relationshipsOf(metadata).map((entry) => edgeFor(owner, entry, current));
  });
  const known = new Set(nodes.map((node) => node.id));
  const reachable = componentOf(
    current,
    edges.filter((edge) => known.has(edge.source) && known.has(edge.target)),
  );
  return {
    nodes: nodes.filter((node) => reachable.has(node.id)),
    edges: edges.filter((edge) => reachable.has(edge.source) && reachable.has(edge.target)),
  };
}

export interface ViewStyle {
  opacity: number;
  filter?: string;
  transition: string;
}

const FADE = 'opacity 0.3s, filter 0.3s';

/**
 * What the canvas shows of the base lists: nodes whose label contains the
 * search (ignoring case) and edges between two of them; with a focus, the
 * focused node and its neighbours stand out and everything else fades.
 */
export function viewOf(
  nodes: readonly GraphNode[],
  edges: readonly GraphEdge[],
  search: string,
  focus: EntityNodeId | null,
) {
  const needle = search.trim().toLowerCase();
  const shown = new Set(
    nodes.filter((node) => needle === '' || node.data.label.toLowerCase().includes(needle)).map((node) => node.id),
  );
  const near = new Set<EntityNodeId>(focus ? [focus] : []);
  if (focus) {
    for (const edge of edges) {
      if (edge.source === focus) near.add(edge.target);
      if (edge.target === focus) near.add(edge.source);
    }
  }
  const nodeStyle = (id: EntityNodeId): ViewStyle =>
    !focus || near.has(id)
      ? { opacity: 1, transition: FADE }
      : { opacity: 0.2, filter: 'grayscale(100%)', transition: FADE };
  const edgeOpacity = (edge: GraphEdge) => (!focus || edge.source === focus || edge.target === focus ? 1 : 0.05);
  return {
    nodes: nodes.map((node) => ({ ...node, hidden: !shown.has(node.id), style: nodeStyle(node.id) })),
    edges: edges.map((edge) => ({
      ...edge,
      hidden: !(shown.has(edge.source) && shown.has(edge.target)),
      style: { ...edge.style, opacity: edgeOpacity(edge), transition: FADE },
    })),
  };
}
