// The world connection graph as data: the six kinds of entries drawn as nodes,
// building the nodes from the page's lists, their layout, what is shown, and
// the links list kept across reloads.

import type { Edge, Node, NodeHandle } from '@xyflow/react';
import { Position } from '@xyflow/react';
import { Box, Flag, MapPin, ScrollText, Sparkles, User, type LucideIcon } from 'lucide-react';
import type {
  Character,
  Faction,
  Item,
  Location,
  Novel,
  TimelineEvent,
  WorldNodeId,
  WorldRelationship,
} from '../../data/types';
import type { NamedRow } from '../../data/tables/sagaRows';
import { layeredLayout, type LayeredLayoutRequest, type Placed } from '../../shared/layeredLayout';

export interface WorldGraphData {
  novels: readonly Novel[];
  characters: readonly Character[];
  locations: readonly Location[];
  factions: readonly Faction[];
  magicSystems: readonly NamedRow[];
  timelineEvents: readonly TimelineEvent[];
  items: readonly Item[];
}

export type KindFilter = 'characters' | 'locations' | 'factions' | 'magic' | 'events' | 'items';

export interface WorldKind {
  prefix: string;
  source: Exclude<keyof WorldGraphData, 'novels'>;
  label: string;
  color: string;
  icon: LucideIcon;
  filter: KindFilter;
  filterLabel: string;
}

/** The six kinds, in the order their nodes are built. */
export const WORLD_KINDS: readonly WorldKind[] = [
  {
    prefix: 'char',
    source: 'characters',
    label: 'Personaje',
    color: '#10b981',
    icon: User,
    filter: 'characters',
    filterLabel: 'Personajes',
  },
  {
    prefix: 'loc',
    source: 'locations',
    label: 'Ubicación',
    color: '#f59e0b',
    icon: MapPin,
    filter: 'locations',
    filterLabel: 'Lugares',
  },
  {
    prefix: 'fac',
    source: 'factions',
    label: 'Facción',
    color: '#a855f7',
    icon: Flag,
    filter: 'factions',
    filterLabel: 'Facciones',
  },
  {
    prefix: 'magic',
    source: 'magicSystems',
    label: 'Magia',
    color: '#06b6d4',
    icon: Sparkles,
    filter: 'magic',
    filterLabel: 'Magia',
  },
  {
    prefix: 'time',
    source: 'timelineEvents',
    label: 'Evento',
    color: '#f43f5e',
    icon: ScrollText,
    filter: 'events',
    filterLabel: 'Eventos',
  },
  {
    prefix: 'item',
    source: 'items',
    label: 'Objeto',
    color: '#3b82f6',
    icon: Box,
    filter: 'items',
    filterLabel: 'Objetos',
  },
];

/** The filter toggles, in the order of the side panel. */
export const FILTER_ORDER: readonly KindFilter[] = ['characters', 'locations', 'factions', 'events', 'items', 'magic'];

export interface WorldNodeData extends Record<string, unknown> {
  label: string;
  labelType: string;
  icon: LucideIcon;
  iconColor: string;
  iconBg: string;
  borderColor: string;
  novel_id: number;
  filter: KindFilter;
  isDimmed: boolean;
}

export type WorldNode = Node<WorldNodeData, 'custom'>;

export interface WorldLinkData extends Record<string, unknown> {
  isManual: true;
  /** The novel of a stored link; links made since the graph opened have none until saved. */
  novel_id?: number;
}

export type WorldLink = Edge<WorldLinkData, 'custom'>;

export const NODE_WIDTH = 220;
export const NODE_HEIGHT = 80;
/** The side of a node's two handles, centred on its left and right edges. */
const HANDLE_SIZE = 12;

/**
 * Every node's size and handles, known before it is drawn: the canvas then draws only the nodes
 * in view from the start (a node it has not measured yet would be drawn wherever it is, so a
 * world of thousands of entries would first draw them all), and joins links to nodes out of view.
 */
const NODE_SHAPE = {
  width: NODE_WIDTH,
  height: NODE_HEIGHT,
  handles: [
    { type: 'target', position: Position.Left, x: -HANDLE_SIZE / 2 },
    { type: 'source', position: Position.Right, x: NODE_WIDTH - HANDLE_SIZE / 2 },
  ].map((handle) => ({
    ...handle,
    y: (NODE_HEIGHT - HANDLE_SIZE) / 2,
    width: HANDLE_SIZE,
    height: HANDLE_SIZE,
  })) as NodeHandle[],
};

/**
 * A node for every entry of the six lists. A node keeps the position of the
 * node of the same id shown before; when any entry has no node yet, every
 * node is laid out again (without links).
 */
export function buildWorldNodes(data: WorldGraphData, previous: readonly WorldNode[]): WorldNode[] {
  const placed = new Map(previous.map((node) => [node.id, node.position]));
  let anyNew = false;
  const nodes = WORLD_KINDS.flatMap((kind) =>
    (data[kind.source] as ReadonlyArray<{ id: number; novel_id: number; name?: string; title?: string }>).map(
      (entry): WorldNode => {
        const id: WorldNodeId = `${kind.prefix}-${entry.id}`;
        const position = placed.get(id);
        if (!position) anyNew = true;
        return {
          id,
          type: 'custom',
          ...NODE_SHAPE,
          position: position ?? { x: 0, y: 0 },
          data: {
            label: (kind.source === 'timelineEvents' ? entry.title : entry.name) ?? '',
            labelType: kind.label,
            icon: kind.icon,
            iconColor: kind.color,
            iconBg: `${kind.color}1a`,
            borderColor: `${kind.color}4d`,
            novel_id: entry.novel_id,
            filter: kind.filter,
            isDimmed: false,
          },
        };
      },
    ),
  );
  if (anyNew) return layoutWorldGraph(nodes, []);
  return sameEntries(nodes, previous) ? (previous as WorldNode[]) : nodes;
}

/**
 * The nodes stand for the same entries, with the same names and novels: the
 * nodes shown are kept as they are, with what the canvas measured of them.
 */
function sameEntries(built: readonly WorldNode[], shown: readonly WorldNode[]): boolean {
  return (
    built.length === shown.length &&
    built.every((node, index) => {
      const other = shown[index]!;
      return node.id === other.id && node.data.label === other.data.label && node.data.novel_id === other.data.novel_id;
    })
  );
}

/** Layers from left to right along the links; every node 220 x 80, 50 apart in a layer, layers 150 apart. */
export function layoutWorldGraph<N extends Node>(nodes: readonly N[], links: readonly Edge[]): N[] {
  const { ids, edges, options } = worldLayoutRequest(nodes, links);
  return placeWorldNodes(nodes, layeredLayout(ids, edges, options));
}

/** What the layout of these nodes and links needs: to lay them out here or in a worker. */
export function worldLayoutRequest(nodes: readonly Node[], links: readonly Edge[]): LayeredLayoutRequest {
  return {
    ids: nodes.map((node) => node.id),
    edges: links,
    options: { direction: 'LR', width: NODE_WIDTH, height: NODE_HEIGHT, nodeGap: 50, layerGap: 150, alignUpLeft: true },
  };
}

/**
 * The nodes at their laid-out places, handles left and right. A node the layout does not know
 * (added while it ran) keeps its place.
 */
export function placeWorldNodes<N extends Node>(nodes: readonly N[], placed: Placed): N[] {
  return nodes.map((node) => {
    const position = placed.get(node.id);
    if (!position) return node;
    return { ...node, targetPosition: Position.Left, sourcePosition: Position.Right, position };
  });
}

export interface Visibility {
  filters: ReadonlySet<KindFilter>;
  selectedNovels: readonly number[];
  focused: string | null;
  links: readonly WorldLink[];
}

/**
 * Shown: the kind's filter is on and the node's novel is selected. While a
 * node is focused, every other node that no link joins to it is dimmed.
 */
export function applyVisibility(
  nodes: readonly WorldNode[],
  { filters, selectedNovels, focused, links }: Visibility,
): WorldNode[] {
  const joined = new Set<string>();
  if (focused) {
    joined.add(focused);
    for (const link of links) {
      if (link.source === focused) joined.add(link.target);
      if (link.target === focused) joined.add(link.source);
    }
  }
  return nodes.map((node) => {
    const hidden = !filters.has(node.data.filter) || !selectedNovels.includes(node.data.novel_id);
    const isDimmed = focused !== null && !joined.has(node.id);
    if (node.hidden === hidden && node.data.isDimmed === isDimmed) return node;
    return { ...node, hidden, data: { ...node.data, isDimmed } };
  });
}

/** The links as drawn: a link that touches a hidden node is hidden with it (its label too). */
export function applyLinkVisibility(links: readonly WorldLink[], nodes: readonly WorldNode[]): WorldLink[] {
  const hidden = new Set(nodes.filter((node) => node.hidden).map((node) => node.id));
  return links.map((link) => {
    const isHidden = hidden.has(link.source) || hidden.has(link.target);
    return !!link.hidden === isHidden ? link : { ...link, hidden: isHidden };
  });
}

/** A link of the canvas from a stored row. */
export function toWorldLink(row: WorldRelationship): WorldLink {
  return {
    id: row.id,
    source: row.source ?? '',
    target: row.target ?? '',
    label: row.label ?? '',
    type: 'custom',
    animated: true,
    style: { stroke: '#3b82f6', strokeWidth: 3 },
    data: { isManual: true, novel_id: row.novel_id },
  };
}

/** A link just made by joining two nodes. */
export function newWorldLink(source: string, target: string, label: string, now = Date.now()): WorldLink {
  return { ...toWorldLink({ id: `manual-${now}`, novel_id: 0, source, target, label }), data: { isManual: true } };
}

/** The rows a save stores: a link without a novel goes to the first selected novel. */
export function toRelationshipRows(
  links: readonly WorldLink[],
  selectedNovels: readonly number[],
): WorldRelationship[] {
  return links.map((link) => ({
    id: link.id,
    novel_id: link.data?.novel_id ?? selectedNovels[0]!,
    source: link.source,
    target: link.target,
    label: typeof link.label === 'string' ? link.label : '',
  }));
}

/** After a reload: the stored links of the selected novels, and the links made since that are not stored yet. */
export function reloadedLinks(current: readonly WorldLink[], stored: readonly WorldRelationship[]): WorldLink[] {
  const unsaved = current.filter((link) => link.data?.novel_id === undefined);
  const storedIds = new Set(stored.map((row) => row.id));
  return [...stored.map(toWorldLink), ...unsaved.filter((link) => !storedIds.has(link.id))];
}
