import { Maximize, Maximize2, Minimize2, Sparkles, ZoomIn, ZoomOut, type LucideIcon } from 'lucide-react';

interface GraphToolbarProps {
  fullscreen: boolean;
  onOrganize: () => void;
  onZoomIn: () => void;
  onZoomOut: () => void;
  onFit: () => void;
  onFullscreen: () => void;
}

/** The vertical bar of canvas tools. */
export function GraphToolbar({ fullscreen, onOrganize, onZoomIn, onZoomOut, onFit, onFullscreen }: GraphToolbarProps) {
  const tools: ReadonlyArray<readonly [string, LucideIcon, () => void]> = [
    ['Auto-Organizar Jerarquía', Sparkles, onOrganize],
    ['Acercar', ZoomIn, onZoomIn],
    ['Alejar', ZoomOut, onZoomOut],
    ['Ajustar Vista', Maximize, onFit],
    ['Pantalla Completa', fullscreen ? Minimize2 : Maximize2, onFullscreen],
  ];
  return (
    <div className="absolute top-1/2 left-[17rem] z-10 flex -translate-y-1/2 flex-col gap-1 rounded-2xl border border-white/10 bg-[#16181d]/90 p-1.5 shadow-xl backdrop-blur">
      {tools.map(([label, Icon, onClick]) => (
        <button
          key={label}
          type="button"
          title={label}
          aria-label={label}
          onClick={onClick}
          className="rounded-xl p-2.5 text-slate-400 transition-colors hover:bg-white/10 hover:text-white"
        >
          <Icon size={18} />
        </button>
      ))}
    </div>
  );
}
