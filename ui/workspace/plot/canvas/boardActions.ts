import { createContext, useContext } from 'react';
import type { BoardChapter } from '../model/types';

/** What the node and relation renderers may ask of the board. */
export interface BoardActions {
  deleteRelation: (id: string) => void;
  deleteNode: (id: string) => void;
  updateNote: (id: string, text: string) => void;
  editChapter: (chapter: BoardChapter) => void;
}

export const BoardActionsContext = createContext<BoardActions | null>(null);

export function useBoardActions(): BoardActions {
  const actions = useContext(BoardActionsContext);
  if (!actions) throw new Error('board nodes are drawn inside the plot board only');
  return actions;
}
