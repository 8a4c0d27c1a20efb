// The graph's data: the home novel's characters read again on every change,
// the component around the current character laid out 100 ms after the
// reply, and the writes of the dialogs.

import { useCallback, useEffect, useRef, useState } from 'react';
import { selectHomeCharacters } from '../../data/tables/characters';
import type { MetadataChange, MetadataObject } from '../../data/tables/metadataRows';
import type { Character } from '../../data/types';
import { useModals } from '../../frame';
import { logFailure } from '../../shared/failure';
import { useGatedLoad } from '../../shared/load/useGatedLoad';
import { layoutRelationshipGraph } from './relationshipLayout';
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

export function useRelationshipGraph({
  currentCharId,
  novelId,
  currentMetadata,
  onMetadataUpdate,
  onRowsWritten,
}: RelationshipGraphProps) {
  const { showToast } = useModals();
  const [rows, setRows] = useState<Character[]>([]);
  const [base, setBase] = useState<GraphBase>({ nodes: [], edges: [], drawn: 0, currentCharId: null });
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
    setRows(loaded);
    const { currentCharId: id, currentMetadata: metadata } = latest.current;
    const graph = buildRelationshipGraph(loaded, id, metadata);
    clearTimeout(timer.current);
    timer.current = setTimeout(() => {
      const nodes = layoutRelationshipGraph(graph.nodes, graph.edges);
      setBase((previous) => ({ nodes, edges: graph.edges, drawn: previous.drawn + 1, currentCharId: id ?? null }));
    }, LAYOUT_DELAY_MS);
  }, []);
  const reload = useGatedLoad(fetch, apply, 'Error loading relationships:');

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

  return { rows, base, reload, change };
}
