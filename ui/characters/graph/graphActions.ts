import { createContext, useContext } from 'react';
import type { GraphEdgeData } from './relationshipModel';

export interface GraphActions {
  edit: (edge: GraphEdgeData) => void;
  remove: (edge: GraphEdgeData) => void;
}

export const GraphActionsContext = createContext<GraphActions>({ edit: () => {}, remove: () => {} });

export const useGraphActions = () => useContext(GraphActionsContext);
