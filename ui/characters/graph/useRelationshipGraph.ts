// The graph's data: the home novel's characters read again on every change,
// the component around the current character laid out and handed to the
// canvas 100 ms after the reply (a new layout only for another character, a
// node not placed yet or "Auto-Organizar"), and the writes of the dialogs.

import { useCallback, useEffect, useRef, useState } from 'react';
import { selectHomeCharacters } from '../../data/tables/characters';
import type { MetadataChange, MetadataObject } from '../../data/tables/metadataRows';
import type { Character } from '../../data/types';
import { useModals } from '../../frame';
import { logFailure } from '../../data/failure';
import { useGatedLoad } from '../../shared/load/useGatedLoad';
import { keptLayout, layoutRelationshipGraph } from './relationshipLayout';
import { buildRelationshipGraph, type EntityNodeId, type GraphEdge, type GraphNode } from './relationshipModel';
import { changeRelationships, type SheetOwner } from './relationshipWrites';

export const GRAPH_WRITE_FAILED = 'No se pudo guardar la relación';

const LAYOUT_DELAY_MS = 100;

export interface RelationshipGraphProps {
  /** The character being edited; absent for a record not stored yet. */
  currentCharId?: number | null;
  /** Its home novel. */
  novelId?: number | null;
  /** The sheet's editable metadata. */
  currentMetadata?: MetadataObject;
  /** Receives the current character's metadata with a change made here. */
  onMetadataUpdate?: (metadata: MetadataObject) => void;
  /** Another character's row was written at once. */
  onRowsWritten?: (table: 'characters') => void;
}

export interface GraphBase {
  nodes: GraphNode[];
  edges: GraphEdge[];
  /** Counts the layouts drawn, so the canvas knows a new one from a restyle. */
  drawn: number;
  /** The character the layout was made around. */
  currentCharId: number | null;
}

const NO_GRAPH: GraphBase = { nodes: [], edges: [], drawn: 0, currentCharId: null };

export function useRelationshipGraph({
  currentCharId,
  novelId,
  currentMetadata,
  onMetadataUpdate,
  onRowsWritten,
}: RelationshipGraphProps) {
  const { showToast } = useModals();
  const [rows, setRows] = useState<Character[]>([]);
  const [base, setBase] = useState<GraphBase>(NO_GRAPH);
  // The base last set, and whether the next one is laid out anew whatever it holds.
  const laidOut = useRef(NO_GRAPH);
  const organizing = useRef(false);
  // The latest props for work that finishes later (a reply, a chain of additions).
  const latest = useRef({ currentCharId, currentMetadata, onMetadataUpdate });
  const timer = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);

  useEffect(() => {
    latest.current = { currentCharId, currentMetadata, onMetadataUpdate };
  }, [currentCharId, currentMetadata, onMetadataUpdate]);
  useEffect(() => () => clearTimeout(timer.current), []);

  const fetch = useCallback(() => (novelId == null ? Promise.resolve(null) : selectHomeCharacters(novelId)), [novelId]);
  const apply = useCallback((loaded: Character[] | null) => {
    if (!loaded) return;
    const replied = performance.now();
    setRows(loaded);
    const { currentCharId: id, currentMetadata: metadata } = latest.current;
    const graph = buildRelationshipGraph(loaded, id, metadata);
    clearTimeout(timer.current);
    // The layout is worked out at once and handed over when the wait after the reply ends (a layout
    // of hundreds of characters takes about that long itself). A later reply replaces it before it is
    // handed over, so each builds on the base last handed over.
    const former = laidOut.current;
    const currentCharId = id ?? null;
    const kept =
      organizing.current || former.currentCharId !== currentCharId ? null : keptLayout(former.nodes, graph.nodes);
    const next: GraphBase = kept
      ? { ...former, nodes: kept, edges: graph.edges }
      : {
          nodes: layoutRelationshipGraph(graph.nodes, graph.edges),
          edges: graph.edges,
          drawn: former.drawn + 1,
          currentCharId,
        };
    timer.current = setTimeout(
      () => {
        organizing.current = false;
        laidOut.current = next;
        setBase(next);
      },
      Math.max(0, LAYOUT_DELAY_MS - (performance.now() - replied)),
    );
  }, []);
  const reload = useGatedLoad(fetch, apply, 'Error loading relationships:');
  /** Reads the graph again and lays it out anew. */
  const organize = useCallback(() => {
    organizing.current = true;
    return reload();
  }, [reload]);

  useEffect(() => {
    void reload();
  }, [reload, currentCharId, currentMetadata]);

  const sheetOwner: SheetOwner = {
    id: currentCharId,
    metadata: () => latest.current.currentMetadata,
    update: onMetadataUpdate
      ? (metadata) => {
          // The next change of a chain builds on this one before the sheet passes it back.
          latest.current = { ...latest.current, currentMetadata: metadata };
          latest.current.onMetadataUpdate?.(metadata);
        }
      : undefined,
  };

  /** Applies a change to the owner's entries; false (after an error toast) when it could not be stored. */
  const change = async (owner: EntityNodeId, edit: MetadataChange): Promise<boolean> => {
    try {
      if ((await changeRelationships(owner, sheetOwner, edit)) === 'stored') onRowsWritten?.('characters');
      return true;
    } catch (error) {
      logFailure('Error saving relationship:', error);
      showToast(GRAPH_WRITE_FAILED, 'error');
      return false;
    }
  };

  return { rows, base, reload, organize, change };
}
