import { Maximize, Maximize2, Minimize2, Sparkles, ZoomIn, ZoomOut } from 'lucide-react';
import { CanvasToolColumn } from '../../shared/CanvasToolColumn';
import { cn } from '../../shared/cn';

interface GraphToolbarProps {
  /** Beside the side panel folded to its strip rather than the whole panel. */
  besideStrip: boolean;
  fullscreen: boolean;
  onOrganize: () => void;
  onZoomIn: () => void;
  onZoomOut: () => void;
  onFit: () => void;
  onFullscreen: () => void;
}

/** The vertical bar of canvas tools. */
export function GraphToolbar(props: GraphToolbarProps) {
  const { besideStrip, fullscreen, onOrganize, onZoomIn, onZoomOut, onFit, onFullscreen } = props;
  return (
    <CanvasToolColumn
      className={cn(
        'absolute top-1/2 z-10 flex -translate-y-1/2 flex-col gap-1 rounded-2xl border border-white/10 bg-[#16181d]/90 p-1.5 shadow-xl backdrop-blur',
        besideStrip ? 'left-[4.5rem]' : 'left-[17rem]',
      )}
      buttonClassName="rounded-xl p-2.5 text-slate-400 transition-colors hover:bg-white/10 hover:text-white"
      iconSize={18}
      tools={[
        { label: 'Auto-Organizar Jerarquía', icon: Sparkles, onClick: onOrganize },
        { label: 'Acercar', icon: ZoomIn, onClick: onZoomIn },
        { label: 'Alejar', icon: ZoomOut, onClick: onZoomOut },
        { label: 'Ajustar Vista', icon: Maximize, onClick: onFit },
        { label: 'Pantalla Completa', icon: fullscreen ? Minimize2 : Maximize2, onClick: onFullscreen },
      ]}
    />
  );
}
