import { Plus, Search } from 'lucide-react';
import { RELATIONSHIP_TYPES, TYPE_COLORS } from './relationshipModel';

interface GraphSidePanelProps {
  involved: number;
  search: string;
  onSearch: (search: string) => void;
  onAdd: () => void;
  nodeCount: number;
  edgeCount: number;
}

const HEADING = 'text-[10px] font-black tracking-[0.2em] text-slate-500 uppercase';

/** The panel over the graph's left edge: links of the current character, search, legend, counters. */
export function GraphSidePanel({ involved, search, onSearch, onAdd, nodeCount, edgeCount }: GraphSidePanelProps) {
  return (
    <aside className="absolute inset-y-0 left-0 z-10 flex w-64 flex-col gap-6 overflow-y-auto border-r border-white/5 bg-[#0f1114]/90 p-5 backdrop-blur">
      <div>
        <p className={HEADING}>Filtros &amp; Búsqueda</p>
        <h3 className="mt-1 font-serif text-xl font-bold text-white">Mapa de Relaciones</h3>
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
