import { LayoutGrid, Maximize, Minimize, Scan, ZoomIn, ZoomOut, type LucideIcon } from 'lucide-react';

interface BoardToolsProps {
  onZoomIn: () => void;
  onZoomOut: () => void;
  onFit: () => void;
  onRelayout: () => void;
  fullscreen: boolean;
  onFullscreen: () => void;
}

function Tool({ icon: Icon, label, onClick }: { icon: LucideIcon; label: string; onClick: () => void }) {
  return (
    <button
      type="button"
      title={label}
      aria-label={label}
      onClick={onClick}
      className="rounded-lg p-2 text-text-primary/60 transition-colors hover:bg-white/10 hover:text-white"
    >
      <Icon size={16} />
    </button>
  );
}

/** The column of tool buttons low on the left. */
export function BoardTools(props: BoardToolsProps) {
  const fullscreenLabel = props.fullscreen ? 'Salir de pantalla completa' : 'Pantalla completa';
  return (
    <div className="absolute bottom-4 left-4 z-10 flex flex-col gap-1 rounded-xl border border-white/10 bg-[#16181d]/90 p-1 shadow-lg backdrop-blur-md">
      <Tool icon={ZoomIn} label="Acercar" onClick={props.onZoomIn} />
      <Tool icon={ZoomOut} label="Alejar" onClick={props.onZoomOut} />
      <Tool icon={Scan} label="Ajustar Vista" onClick={props.onFit} />
      <Tool icon={LayoutGrid} label="Reorganizar capítulos" onClick={props.onRelayout} />
      <Tool icon={props.fullscreen ? Minimize : Maximize} label={fullscreenLabel} onClick={props.onFullscreen} />
    </div>
  );
}
