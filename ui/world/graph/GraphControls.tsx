import { Panel, useReactFlow } from '@xyflow/react';
import { Check, Focus, Maximize, Minus, Network, Plus, Save, type LucideIcon } from 'lucide-react';

interface GraphControlsProps {
  onOrganize: () => void;
  onFullScreen: () => void;
  onSave: () => void;
  saving: 'idle' | 'busy' | 'done';
}

function Control({
  label,
  icon: Icon,
  onClick,
  disabled,
}: {
  label: string;
  icon: LucideIcon;
  onClick: () => void;
  disabled?: boolean;
}) {
  return (
    <button
      type="button"
      title={label}
      aria-label={label}
      disabled={disabled}
      onClick={onClick}
      className="flex size-9 items-center justify-center rounded-xl text-slate-300 transition-colors hover:bg-white/10 hover:text-white disabled:opacity-60"
    >
      <Icon size={16} />
    </button>
  );
}

/** Zoom, full screen, layout, fit and save, at the bottom left of the canvas. */
export function GraphControls({ onOrganize, onFullScreen, onSave, saving }: GraphControlsProps) {
  const flow = useReactFlow();
  return (
    <Panel
      position="bottom-left"
      className="flex flex-col gap-1 rounded-2xl border border-glass-border bg-[#14161a]/90 p-1 backdrop-blur"
    >
      <Control label="Zoom In" icon={Plus} onClick={() => void flow.zoomIn()} />
      <Control label="Zoom Out" icon={Minus} onClick={() => void flow.zoomOut()} />
      <Control label="Full Screen" icon={Maximize} onClick={onFullScreen} />
      <Control label="Organizar Mapa" icon={Network} onClick={onOrganize} />
      <Control label="Ajustar Vista" icon={Focus} onClick={() => void flow.fitView({ duration: 800 })} />
      <Control
        label="Guardar Relaciones"
        icon={saving === 'done' ? Check : Save}
        onClick={onSave}
        disabled={saving !== 'idle'}
      />
    </Panel>
  );
}
