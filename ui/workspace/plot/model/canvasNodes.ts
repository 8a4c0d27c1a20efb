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
