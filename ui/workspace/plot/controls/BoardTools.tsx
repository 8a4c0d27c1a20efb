import { LayoutGrid, Maximize, Minimize, Scan, ZoomIn, ZoomOut } from 'lucide-react';
import { CanvasToolColumn } from '../../../shared/CanvasToolColumn';

interface BoardToolsProps {
  onZoomIn: () => void;
  onZoomOut: () => void;
  onFit: () => void;
  onRelayout: () => void;
  fullscreen: boolean;
  onFullscreen: () => void;
}

/** The column of tool buttons low on the left. */
export function BoardTools(props: BoardToolsProps) {
  return (
    <div data-testid="board-tools" data-canvas-control className="absolute bottom-4 left-4 z-10">
      <CanvasToolColumn
        className="flex flex-col gap-1 rounded-xl border border-white/10 bg-[#16181d]/90 p-1 shadow-lg backdrop-blur-md"
        buttonClassName="rounded-lg p-2 text-text-primary/60 transition-colors hover:bg-white/10 hover:text-white"
        iconSize={16}
        tools={[
          { label: 'Acercar', icon: ZoomIn, onClick: props.onZoomIn },
          { label: 'Alejar', icon: ZoomOut, onClick: props.onZoomOut },
          { label: 'Ajustar Vista', icon: Scan, onClick: props.onFit },
          { label: 'Reorganizar capítulos', icon: LayoutGrid, onClick: props.onRelayout },
          {
            label: props.fullscreen ? 'Salir de pantalla completa' : 'Pantalla completa',
            icon: props.fullscreen ? Minimize : Maximize,
            onClick: props.onFullscreen,
          },
        ]}
      />
    </div>
  );
}
