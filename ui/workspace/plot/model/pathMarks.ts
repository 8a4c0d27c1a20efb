// The character path: cards of chapters without the chosen character are
// dimmed, and relations between two chapters that both have it are lit.

import type { BoardChapter, CanvasEdge, CanvasNode } from './types';

const hasCharacter = (chapter: BoardChapter | undefined, characterId: number) =>
  !!chapter && chapter.characters.includes(characterId);

/** The chapters by their id as text, the way board node ids name them. */
export const chaptersById = (chapters: readonly BoardChapter[]): Map<string, BoardChapter> =>
  new Map(chapters.map((chapter) => [String(chapter.id), chapter]));

/** Cards carry selectedChar and isDimmed while a character is chosen, and neither otherwise. */
export function markCards(nodes: readonly CanvasNode[], characterId: number | null): CanvasNode[] {
  return nodes.map((node) => {
    if (node.type !== 'chapterCard') return node;
    const { selectedChar: _selected, isDimmed: _dimmed, ...data } = node.data;
    if (characterId === null) {
      return node.data.selectedChar === undefined && node.data.isDimmed === undefined ? node : { ...node, data };
    }
    const isDimmed = !hasCharacter(node.data.chapter, characterId);
    if (node.data.selectedChar === characterId && node.data.isDimmed === isDimmed) return node;
    return { ...node, data: { ...data, selectedChar: characterId, isDimmed } };
  });
}

/** A relation is lit when its source and its target are both chapters whose cast holds the character. */
export function isOnPath(
  edge: { source: string; target: string },
  chapters: ReadonlyMap<string, BoardChapter>,
  characterId: number | null,
): boolean {
  if (characterId === null) return false;
  return hasCharacter(chapters.get(edge.source), characterId) && hasCharacter(chapters.get(edge.target), characterId);
}

export function markRelations(
  edges: readonly CanvasEdge[],
  chapters: ReadonlyMap<string, BoardChapter>,
  characterId: number | null,
): CanvasEdge[] {
  return edges.map((edge) => {
    const highlighted = isOnPath(edge, chapters, characterId);
    return edge.data?.highlighted === highlighted ? edge : { ...edge, data: { ...edge.data, highlighted } };
  });
}
