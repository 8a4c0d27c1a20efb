// The canvas's nodes: a card per chapter, then the notes and tokens.

import { cardPosition } from './grid';
import { markCards } from './pathMarks';
import type { BoardChapter, BoardNode, CanvasNode, ChapterCardNode } from './types';

const count = (value: number | null) => (typeof value === 'number' && Number.isFinite(value) ? value : 0);

export function chapterCard(chapter: BoardChapter, index: number): ChapterCardNode {
  return {
    id: String(chapter.id),
    type: 'chapterCard',
    position: cardPosition(chapter.metadata, index),
    data: {
      title: chapter.title ?? '',
      index: chapter.order_index,
      status: chapter.status,
      summary: chapter.summary,
      wordCount: count(chapter.word_count),
      chapter,
    },
  };
}

/**
 * The cards (every chapter in list order, or only the filtered one) followed
 * by the notes and tokens, with the character path's marks.
 */
export function buildCanvasNodes(
  chapters: readonly BoardChapter[],
  boardNodes: readonly BoardNode[],
  filterId: number | null,
  characterId: number | null,
): CanvasNode[] {
  const shown = filterId === null ? chapters : chapters.filter((chapter) => chapter.id === filterId);
  const cards = shown.map(chapterCard);
  const others = boardNodes.map((node) => ({ ...node, type: node.type ?? 'noteNode', data: node.data }) as CanvasNode);
  return markCards([...cards, ...others], characterId);
}

function sameData(a: Record<string, unknown>, b: Record<string, unknown>): boolean {
  const keys = Object.keys(a);
  return keys.length === Object.keys(b).length && keys.every((key) => Object.is(a[key], b[key]));
}

/**
 * The rebuilt list, keeping the previous object of every node whose position
 * and data are unchanged (and its selection), so that the canvas redraws only
 * the nodes that changed: a keystroke in one note touches one node.
 */
export function keepUnchanged(previous: readonly CanvasNode[], next: readonly CanvasNode[]): CanvasNode[] {
  const before = new Map(previous.map((node) => [node.id, node]));
  return next.map((node) => {
    const old = before.get(node.id);
    if (!old) return node;
    const same =
      old.type === node.type &&
      old.position.x === node.position.x &&
      old.position.y === node.position.y &&
      sameData(old.data, node.data);
    return same ? old : { ...node, selected: old.selected, dragging: old.dragging, measured: old.measured };
  });
}
