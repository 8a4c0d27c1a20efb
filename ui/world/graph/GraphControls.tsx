import { Panel, useReactFlow } from '@xyflow/react';
import { Check, Focus, LoaderCircle, Maximize, Minus, Network, Plus, Save } from 'lucide-react';
import { CanvasToolColumn } from '../../shared/CanvasToolColumn';

interface GraphControlsProps {
  onOrganize: () => void;
  /** A layout is running: the button waits for it. */
  organizing: boolean;
  onFit: () => void;
  onFullScreen: () => void;
  onSave: () => void;
  saving: 'idle' | 'busy' | 'done';
}

/** Zoom, full screen, layout, fit and save, at the bottom left of the canvas. */
export function GraphControls({ onOrganize, organizing, onFit, onFullScreen, onSave, saving }: GraphControlsProps) {
  const flow = useReactFlow();
  return (
    <Panel position="bottom-left">
      <CanvasToolColumn
        className="flex flex-col gap-1 rounded-2xl border border-glass-border bg-[#14161a]/90 p-1 backdrop-blur"
        buttonClassName="flex size-9 items-center justify-center rounded-xl text-slate-300 transition-colors hover:bg-white/10 hover:text-white disabled:opacity-60"
        iconSize={16}
        tools={[
          { label: 'Zoom In', icon: Plus, onClick: () => void flow.zoomIn() },
          { label: 'Zoom Out', icon: Minus, onClick: () => void flow.zoomOut() },
          { label: 'Full Screen', icon: Maximize, onClick: onFullScreen },
          {
            label: 'Organizar Mapa',
            icon: organizing ? LoaderCircle : Network,
            onClick: onOrganize,
            disabled: organizing,
          },
          { label: 'Ajustar Vista', icon: Focus, onClick: onFit },
          {
            label: 'Guardar Relaciones',
            icon: saving === 'done' ? Check : Save,
            onClick: onSave,
            disabled: saving !== 'idle',
          },
        ]}
      />
    </Panel>
  );
}
