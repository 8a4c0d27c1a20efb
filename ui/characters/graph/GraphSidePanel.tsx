import { PanelLeftClose, PanelLeftOpen, Plus, Search } from 'lucide-react';
import { RELATIONSHIP_TYPES, TYPE_COLORS } from './relationshipModel';

interface GraphSidePanelProps {
  involved: number;
  search: string;
  onSearch: (search: string) => void;
  onAdd: () => void;
  nodeCount: number;
  edgeCount: number;
  /** Folded to a strip of its two main buttons, leaving the canvas the room. */
  collapsed: boolean;
  onCollapsed: (collapsed: boolean) => void;
}

const HEADING = 'text-[10px] font-black tracking-[0.2em] text-slate-500 uppercase';

const STRIP_BUTTON = 'rounded-xl p-2.5 transition-colors';

/** The panel over the graph's left edge: links of the current character, search, legend, counters. */
export function GraphSidePanel(props: GraphSidePanelProps) {
  const { involved, search, onSearch, onAdd, nodeCount, edgeCount, collapsed, onCollapsed } = props;
  if (collapsed) {
    return (
      <aside className="absolute inset-y-0 left-0 z-10 flex w-14 flex-col items-center gap-2 border-r border-white/5 bg-[#0f1114] py-4">
        <button
          type="button"
          title="Mostrar panel"
          aria-label="Mostrar panel"
          aria-expanded={false}
          onClick={() => onCollapsed(false)}
          className={`${STRIP_BUTTON} text-slate-400 hover:bg-white/10 hover:text-white`}
        >
          <PanelLeftOpen size={18} />
        </button>
        <button
          type="button"
          title="Agregar Relación"
          aria-label="Agregar Relación"
          onClick={onAdd}
          className={`${STRIP_BUTTON} bg-blue-500 text-white shadow-lg shadow-blue-500/20 hover:brightness-110`}
        >
          <Plus size={18} />
        </button>
      </aside>
    );
  }
  return (
    <aside className="absolute inset-y-0 left-0 z-10 flex w-64 flex-col gap-6 overflow-y-auto border-r border-white/5 bg-[#0f1114]/90 p-5 backdrop-blur">
      <div className="flex items-start justify-between gap-2">
        <div>
          <p className={HEADING}>Filtros &amp; Búsqueda</p>
          <h3 className="mt-1 font-serif text-xl font-bold text-white">Mapa de Relaciones</h3>
        </div>
        <button
          type="button"
          title="Ocultar panel"
          aria-label="Ocultar panel"
          aria-expanded
          onClick={() => onCollapsed(true)}
          className={`${STRIP_BUTTON} -mr-2 text-slate-500 hover:bg-white/10 hover:text-white`}
        >
          <PanelLeftClose size={18} />
        </button>
      </div>
      <div className="rounded-2xl border border-blue-500/20 bg-blue-500/10 p-4">
        <p className={HEADING}>Vínculos Involucrados</p>
        <p className="mt-1 text-2xl font-black text-blue-300" data-testid="involved-count">
          {involved} Total
        </p>
      </div>
      <label className="flex flex-col gap-2">
        <span className={HEADING}>Buscar Entidad</span>
        <span className="flex items-center gap-2 rounded-xl border border-white/10 bg-[#14161a] px-3 py-2">
          <Search size={14} className="text-slate-500" />
          <input
            value={search}
            onChange={(event) => onSearch(event.target.value)}
            placeholder="Nombre..."
            className="min-w-0 flex-1 bg-transparent text-sm text-white outline-none"
          />
        </span>
      </label>
      <div className="flex flex-col gap-2">
        <p className={HEADING}>Leyenda de Vínculos</p>
        <ul className="flex flex-col gap-1.5">
          {RELATIONSHIP_TYPES.map((type) => (
            <li key={type} className="flex items-center gap-2 text-xs text-slate-300">
              <span className="size-2.5 rounded-full" style={{ background: TYPE_COLORS[type] }} /> {type}
            </li>
          ))}
        </ul>
      </div>
      <button
        type="button"
        onClick={onAdd}
        className="flex items-center justify-center gap-2 rounded-xl bg-blue-500 px-4 py-2.5 text-sm font-bold text-white shadow-lg shadow-blue-500/20 hover:brightness-110"
      >
        <Plus size={16} /> Agregar Relación
      </button>
      <div className="mt-auto grid grid-cols-2 gap-2 text-center">
        <Counter label="Nodos" value={nodeCount} testId="node-count" />
        <Counter label="Enlaces" value={edgeCount} testId="edge-count" />
      </div>
    </aside>
  );
}

function Counter({ label, value, testId }: { label: string; value: number; testId: string }) {
  return (
    <div className="rounded-xl bg-white/5 p-2">
      <p className="text-lg font-black text-white" data-testid={testId}>
        {value}
      </p>
      <p className={HEADING}>{label}</p>
    </div>
  );
}
