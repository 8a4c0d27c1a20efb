import { lazy } from 'react';
import { PageSuspense } from '../../frame';
import type { BoardChapter, BoardCharacter } from './model/types';
import type { PlotData } from './usePlotData';

// The canvas library comes with the board, not with the page's first script.
const PlotBoard = lazy(() => import('./PlotBoard'));

interface PlotBoardViewProps {
  data: PlotData;
  chapters: readonly BoardChapter[];
  cast: readonly BoardCharacter[];
  onEditChapter: (chapterId: number) => void;
}

/** The "Tablero de Trama" view of the chapter tab. */
export function PlotBoardView({ data, chapters, cast, onEditChapter }: PlotBoardViewProps) {
  return (
    <PageSuspense>
      <PlotBoard
        chapters={chapters}
        characters={cast}
        edges={data.edges}
        boardNodes={data.boardNodes}
        onUpdatePosition={(id, position) => void data.onUpdatePosition(id, position)}
        onUpdatePositions={data.onUpdatePositions}
        onUpdateEdges={data.onUpdateEdges}
        onUpdateBoardNodes={data.onUpdateBoardNodes}
        onEditChapter={(chapter) => onEditChapter(chapter.id)}
      />
    </PageSuspense>
  );
}
