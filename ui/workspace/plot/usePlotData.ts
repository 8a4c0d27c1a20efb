import { useCallback, useEffect, useRef, useState } from 'react';
import { setChapterMetadata, setChaptersMetadata } from '../../data/tables/chapters';
import { setPlottingData } from '../../data/tables/novels';
import { replacePlotEdges, selectPlotEdges } from '../../data/tables/plotEdges';
import type { BoardNode } from '../../data/types';
import { useModals } from '../../frame';
import { logFailure } from '../../data/failure';
import { readObject } from '../../data/jsonColumns';
import { useGatedLoad } from '../../shared/load/useGatedLoad';
import type { WorkspaceLists } from '../page/useWorkspaceLists';
import { readBoardNodes } from './model/boardNodes';
import { loadedRelation } from './model/loadedRelations';
import { uniqueRelations } from './model/relations';
import type { BoardRelation, XY } from './model/types';

const loadRelations = async (novelId: number) => (await selectPlotEdges(novelId)).map(loadedRelation);

/**
 * What the plot board shows and the page's three saves. The lists change at
 * once and the writes follow in the order they were issued (the connection
 * sends one write at a time), so the last state of the board is the one stored.
 */
export function usePlotData(novelId: number, lists: WorkspaceLists) {
  const { showToast } = useModals();
  const [edges, setEdges] = useState<BoardRelation[]>([]);
  const [boardNodes, setBoardNodes] = useState<BoardNode[]>([]);
  const { novel, chaptersRef, reloadChapters } = lists;

  const reloadEdges = useGatedLoad(
    useCallback(() => loadRelations(novelId), [novelId]),
    setEdges,
    'Error loading plot edges:',
  );
  useEffect(() => {
    void reloadEdges();
  }, [reloadEdges]);

  // Taken from the novel once: later reloads of the novel (after a details
  // save) may be read before the board's pending writes are stored.
  const nodesTaken = useRef(false);
  useEffect(() => {
    if (!novel || nodesTaken.current) return;
    nodesTaken.current = true;
    setBoardNodes(readBoardNodes(novel.plotting_data));
  }, [novel]);

  const withPosition = useCallback(
    (chapterId: number, position: XY) => {
      const chapter = chaptersRef.current.find((entry) => entry.id === chapterId);
      return { ...readObject<Record<string, unknown>>(chapter?.metadata), position };
    },
    [chaptersRef],
  );

  const onUpdatePosition = useCallback(
    async (chapterId: number, position: XY) => {
      try {
        await setChapterMetadata(novelId, chapterId, withPosition(chapterId, position));
      } catch (error) {
        logFailure('Error saving card position:', error);
        showToast('No se pudo guardar la posición', 'error');
      }
      await reloadChapters();
    },
    [novelId, withPosition, reloadChapters, showToast],
  );

  const onUpdatePositions = useCallback(
    async (positions: ReadonlyArray<readonly [number, XY]>) => {
      let stored = true;
      try {
        if (positions.length > 0) {
          await setChaptersMetadata(
            novelId,
            positions.map(([id, position]) => [id, withPosition(id, position)] as const),
          );
        }
      } catch (error) {
        stored = false;
        logFailure('Error saving card positions:', error);
        showToast('No se pudo guardar la distribución', 'error');
      }
      await reloadChapters();
      return stored;
    },
    [novelId, withPosition, reloadChapters, showToast],
  );

  const onUpdateEdges = useCallback(
    (list: BoardRelation[]) => {
      const unique = uniqueRelations(list);
      setEdges(unique);
      replacePlotEdges(novelId, unique).catch((error: unknown) => {
        logFailure('Error saving plot edges:', error);
        showToast('No se pudieron guardar las conexiones', 'error');
      });
    },
    [novelId, showToast],
  );

  const onUpdateBoardNodes = useCallback(
    (list: BoardNode[]) => {
      setBoardNodes(list);
      setPlottingData(novelId, { nodes: list }).catch((error: unknown) => {
        logFailure('Error saving board nodes:', error);
        showToast('No se pudo guardar el tablero', 'error');
      });
    },
    [novelId, showToast],
  );

  return { edges, boardNodes, onUpdatePosition, onUpdatePositions, onUpdateEdges, onUpdateBoardNodes };
}

export type PlotData = ReturnType<typeof usePlotData>;
