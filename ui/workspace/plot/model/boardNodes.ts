// Notes and character tokens as the novel's plotting_data keeps them.

import { safeParse } from '../../../data/safeParse';
import type { BoardNode, BoardNodeKind, BoardCharacter, CanvasNode, XY } from './types';

/** Where a new note or token appears. */
export const NEW_NODE_POSITION: XY = { x: 100, y: 100 };

const isPosition = (value: unknown): value is XY =>
  !!value && typeof value === 'object' && Number.isFinite((value as XY).x) && Number.isFinite((value as XY).y);

/**
 * The board nodes of a plotting_data value (text or object): a missing or
 * unreadable list is empty, a node without a type is a note, and entries
 * without an id or a position are skipped.
 */
export function readBoardNodes(plottingData: unknown): BoardNode[] {
  const parsed = safeParse<unknown>(plottingData, {});
  const nodes = parsed && typeof parsed === 'object' ? (parsed as { nodes?: unknown }).nodes : undefined;
  if (!Array.isArray(nodes)) return [];
  return nodes.flatMap((node: unknown): BoardNode[] => {
    if (!node || typeof node !== 'object') return [];
    const { id, type, position, data } = node as Partial<BoardNode>;
    if (typeof id !== 'string' || !isPosition(position)) return [];
    const kind: BoardNodeKind = type === 'characterNode' ? 'characterNode' : 'noteNode';
    return [{ id, type: kind, position: { x: position.x, y: position.y }, data: data ?? {} }];
  });
}

/** A canvas note or token reduced to what is stored. */
export function toBoardNode(node: Pick<CanvasNode, 'id' | 'type' | 'position' | 'data'>): BoardNode {
  const type: BoardNodeKind = node.type === 'characterNode' ? 'characterNode' : 'noteNode';
  return { id: node.id, type, position: { x: node.position.x, y: node.position.y }, data: { ...node.data } };
}

/** Every note and token of the canvas, reduced to what is stored, in canvas order. */
export const storedBoardNodes = (nodes: readonly CanvasNode[]): BoardNode[] =>
  nodes.filter((node) => node.type !== 'chapterCard').map(toBoardNode);

export const newNote = (now: number): BoardNode => ({
  id: `note-${now}`,
  type: 'noteNode',
  position: { ...NEW_NODE_POSITION },
  data: { content: '' },
});

export const newToken = (character: BoardCharacter, now: number): BoardNode => ({
  id: `char-${character.id}-${now}`,
  type: 'characterNode',
  position: { ...NEW_NODE_POSITION },
  data: { characterId: character.id, name: character.name, image: character.image ?? null },
});
