// What the plot board works with: the page's chapters, relations and board
// nodes as the board reads them, and the canvas's own node and edge shapes.

import type { Edge, Node } from '@xyflow/react';
import type { BoardNode, ImageRef, PlotEdgeData } from '../../../data/types';

export interface XY {
  x: number;
  y: number;
}

/** A chapter of the page's list, as far as the board reads it. */
export interface BoardChapter {
  id: number;
  title: string | null;
  summary: string | null;
  status: string | null;
  order_index: number | null;
  word_count: number | null;
  location: string | null;
  characters: readonly number[];
  metadata: unknown;
  plotting_color: string | null;
  arc_name: string | null;
  tension_level: number | null;
}

/** A character of the cast, as far as the board reads it. */
export interface BoardCharacter {
  id: number;
  name: string;
  image?: ImageRef | null;
}

/**
 * A relation of the page's list: a stored plot_edges row with its metadata
 * parsed as data, or a relation drawn on the canvas (which also knows the
 * handles it was drawn between; the handles are never stored).
 */
export interface BoardRelation {
  id: string;
  source: string;
  target: string;
  sourceHandle?: string | null;
  targetHandle?: string | null;
  label?: string | null;
  type?: string | null;
  data?: PlotEdgeData;
}

export type BoardNodeKind = 'noteNode' | 'characterNode';

export interface ChapterCardData extends Record<string, unknown> {
  title: string;
  index: number | null;
  status: string | null;
  summary: string | null;
  wordCount: number;
  chapter: BoardChapter;
  /** The path character while a character path is shown. */
  selectedChar?: number;
  isDimmed?: boolean;
}

export interface NoteData extends Record<string, unknown> {
  content: string;
}

export interface TokenData extends Record<string, unknown> {
  characterId: number;
  name: string;
  image: ImageRef | null;
}

export type ChapterCardNode = Node<ChapterCardData, 'chapterCard'>;
export type NoteNode = Node<NoteData, 'noteNode'>;
export type TokenNode = Node<TokenData, 'characterNode'>;
export type CanvasNode = ChapterCardNode | NoteNode | TokenNode;

export interface RelationData extends PlotEdgeData, Record<string, unknown> {}
export type CanvasEdge = Edge<RelationData, 'custom'>;

export type { BoardNode };
