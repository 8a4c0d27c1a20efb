// The hub's "map" view: the world connection graph under " VOLVER", inside the
// canvas provider. Loaded on demand with the canvas library.

import { ReactFlowProvider } from '@xyflow/react';
import { ArrowLeft } from 'lucide-react';
import type { WorldGraphData } from './graphModel';
import { WorldGraph } from './WorldGraph';

export default function WorldGraphView({ data, onBack }: { data: WorldGraphData; onBack: () => void }) {
  return (
    <div className="mx-auto flex max-w-[1600px] flex-col gap-4">
      <button
        type="button"
        onClick={onBack}
        className="flex items-center gap-2 self-start rounded-xl px-3 py-2 text-xs font-black tracking-widest text-text-primary/60 transition-colors hover:bg-white/5 hover:text-white"
      >
        <ArrowLeft size={16} /> VOLVER
      </button>
      <ReactFlowProvider>
        <WorldGraph data={data} />
      </ReactFlowProvider>
    </div>
  );
}
