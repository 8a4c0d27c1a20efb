import { BookOpen, Funnel, Sparkles } from 'lucide-react';
import type { Novel } from '../../data/types';
import { cn } from '../../shared/cn';
import { FILTER_ORDER, WORLD_KINDS, type KindFilter } from './graphModel';

interface GraphSidePanelProps {
  novels: readonly Novel[];
  selectedNovels: readonly number[];
  onToggleNovel: (novelId: number) => void;
  filters: ReadonlySet<KindFilter>;
  onToggleFilter: (filter: KindFilter) => void;
}

/** The novels drawn on the map and the kinds shown. */
export function GraphSidePanel({
  novels,
  selectedNovels,
  onToggleNovel,
  filters,
  onToggleFilter,
}: GraphSidePanelProps) {
  return (
    <aside className="flex w-80 shrink-0 flex-col gap-8 overflow-y-auto border-r border-glass-border bg-[#0f1114] p-6 max-[1100px]:w-48 max-[1100px]:p-4">
      <div>
        <h2 className="flex items-center gap-2 text-lg font-bold text-white">
          <Sparkles size={18} className="text-blue-400" /> Relaciones
        </h2>
        <p className="text-[10px] font-black tracking-[0.2em] text-slate-500 uppercase">Arquitectura del Lore</p>
      </div>
      <section className="flex flex-col gap-2">
        <h3 className="flex items-center gap-2 text-xs font-bold text-slate-400">
          <BookOpen size={14} /> Novelas en Mapa
        </h3>
        {novels.map((novel) => {
          const on = selectedNovels.includes(novel.id);
          return (
            <button
              key={novel.id}
              type="button"
              aria-pressed={on}
              onClick={() => onToggleNovel(novel.id)}
              className={cn(
                'flex items-center gap-3 rounded-xl border px-3 py-2 text-left text-xs font-bold transition-colors',
                on ? 'border-blue-500/40 bg-blue-500/10 text-blue-200' : 'border-glass-border text-slate-500',
              )}
            >
              <span className={cn('size-2 shrink-0 rounded-full', on ? 'animate-pulse bg-blue-400' : 'bg-slate-600')} />
              <span className="truncate">{novel.title}</span>
            </button>
          );
        })}
      </section>
      <section className="flex flex-col gap-2">
        <h3 className="flex items-center gap-2 text-xs font-bold text-slate-400">
          <Funnel size={14} /> Filtros
        </h3>
        <div className="flex flex-wrap gap-2">
          {FILTER_ORDER.map((filter) => {
            const kind = WORLD_KINDS.find((candidate) => candidate.filter === filter)!;
            const on = filters.has(filter);
            return (
              <button
                key={filter}
                type="button"
                aria-pressed={on}
                onClick={() => onToggleFilter(filter)}
                style={
                  on
                    ? { color: kind.color, borderColor: `${kind.color}66`, backgroundColor: `${kind.color}1a` }
                    : undefined
                }
                className={cn(
                  'rounded-full border px-3 py-1 text-xs font-bold',
                  !on && 'border-glass-border text-slate-600',
                )}
              >
                {kind.filterLabel}
              </button>
            );
          })}
        </div>
      </section>
    </aside>
  );
}
