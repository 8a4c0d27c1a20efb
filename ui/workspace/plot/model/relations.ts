// Relations between board nodes: their ids, adding one drawn on the canvas,
// and the shape the canvas draws.

import type { PlotEdgeData } from '../../../data/types';
import type { BoardRelation, CanvasEdge } from './types';

export const RELATION_COLOR = '#ec4899';
const COLOR_FORM = /^#[0-9a-fA-F]{6}$/;

export interface DrawnConnection {
  source: string;
  target: string;
  sourceHandle?: string | null;
  targetHandle?: string | null;
}

/**
 * The id of a relation drawn between two handles. Drawing the same connection
 * twice gives the same id, also after a reload (when the stored relation no
 * longer knows its handles), so the id is what tells a relation apart.
 */
export function relationId({ source, sourceHandle, target, targetHandle }: DrawnConnection): string {
  return `rel:${source}:${sourceHandle ?? ''}->${target}:${targetHandle ?? ''}`;
}

/** The relation's colour: the stored one when it has the #rrggbb form, else the brand colour. */
export function relationColor(data: PlotEdgeData | undefined): string {
  const color = data?.color;
  return typeof color === 'string' && COLOR_FORM.test(color) ? color : RELATION_COLOR;
}

export function newRelation(connection: DrawnConnection, label: string, color: string): BoardRelation {
  return {
    id: relationId(connection),
    source: connection.source,
    target: connection.target,
    sourceHandle: connection.sourceHandle ?? null,
    targetHandle: connection.targetHandle ?? null,
    label,
    type: 'custom',
    data: { color },
  };
}

/** The list with the relation added at the end, or the same list when one with its id is there. */
export function withRelation<T extends { id: string }>(list: readonly T[], relation: T): T[] {
  return list.some((existing) => existing.id === relation.id) ? [...list] : [...list, relation];
}

/** The list without later relations that repeat an earlier one's id: no two stored relations share one. */
export function uniqueRelations<T extends { id: string }>(list: readonly T[]): T[] {
  const seen = new Set<string>();
  return list.filter((relation) => {
    if (seen.has(relation.id)) return false;
    seen.add(relation.id);
    return true;
  });
}

/** How the canvas draws a relation: our edge type, an arrowhead and a stroke in its colour. */
export function toCanvasEdge(relation: BoardRelation, highlighted: boolean): CanvasEdge {
  const color = relationColor(relation.data);
  return {
    ...relation,
    id: String(relation.id),
    type: 'custom',
    label: relation.label ?? '',
    sourceHandle: relation.sourceHandle ?? null,
    targetHandle: relation.targetHandle ?? null,
    // MarkerType.ArrowClosed, written out so that this module does not load the canvas library.
    markerEnd: { type: 'arrowclosed' as never, color },
    style: { strokeWidth: 2, stroke: color },
    data: { ...relation.data, highlighted },
  };
}

/** A relation as the page keeps it, without what only the canvas draws. */
export function toBoardRelation(edge: CanvasEdge | BoardRelation): BoardRelation {
  const { id, source, target, sourceHandle, targetHandle, label, type } = edge;
  const color = edge.data?.color;
  return {
    id,
    source,
    target,
    sourceHandle: sourceHandle ?? null,
    targetHandle: targetHandle ?? null,
    label: typeof label === 'string' ? label : '',
    type: type ?? 'custom',
    data: color === undefined ? {} : { color },
  };
}
