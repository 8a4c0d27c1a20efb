import { Plus } from 'lucide-react';
import type { CellMeasure } from '../shared/virtual';

/** The dashed tile after the grid cards that opens the create dialog. */
export function NewNovelTile({ onCreate, measure }: { onCreate: () => void; measure?: CellMeasure }) {
  return (
    <button
      {...measure}
      type="button"
      onClick={onCreate}
      className="group flex min-h-80 flex-col items-center justify-center gap-4 rounded-3xl border-2 border-dashed border-glass-border p-8 text-center transition-colors hover:border-brand/50 hover:bg-brand/5"
    >
      <span className="flex size-16 items-center justify-center rounded-2xl bg-white/5 text-text-primary/40 transition-colors group-hover:bg-brand/20 group-hover:text-brand">
        <Plus size={32} />
      </span>
      <span className="font-display text-lg font-bold text-white">Empezar nueva obra</span>
      <span className="text-sm text-text-primary/40">Crea un nuevo universo desde cero.</span>
    </button>
  );
}
