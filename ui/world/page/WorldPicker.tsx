import { Plus, Search } from 'lucide-react';
import { m } from 'motion/react';
import { useState } from 'react';
import { useNavigate } from 'react-router';
import { searchWorlds, type World } from './worlds';
import { WorldCard } from './WorldCard';

interface WorldPickerProps {
  worlds: readonly World[];
  onOpen: (world: World) => void;
}

/** The worlds of the library, searchable by name, and the way to a new novel. */
export function WorldPicker({ worlds, onOpen }: WorldPickerProps) {
  const navigate = useNavigate();
  const [search, setSearch] = useState('');
  const shown = searchWorlds(worlds, search);
  return (
    <div className="@container mx-auto flex max-w-7xl flex-col gap-8">
      <header className="flex flex-wrap items-end justify-between gap-6">
        <div className="max-w-2xl">
          <h1 className="font-display text-4xl font-bold text-white">Enciclopedias de Mundos</h1>
          <p className="mt-2 text-text-primary/50">
            Gestiona el lore de tus sagas y universos. Los elementos creados en un mundo pueden compartirse
            automáticamente entre todos sus libros.
          </p>
        </div>
        <label className="relative flex w-full max-w-xs items-center">
          <Search size={16} className="pointer-events-none absolute left-4 text-text-primary/40" />
          <input
            type="search"
            value={search}
            placeholder="Buscar mundo o saga..."
            aria-label="Buscar mundo o saga..."
            onChange={(event) => setSearch(event.target.value)}
            className="w-full rounded-2xl border border-glass-border bg-surface-low/40 py-3 pr-4 pl-11 text-sm text-white outline-none placeholder:text-text-primary/30 focus:border-brand"
          />
        </label>
      </header>
      <div className="grid grid-cols-1 gap-6 @lg:grid-cols-2 @4xl:grid-cols-3 @6xl:grid-cols-4">
        {shown.map((world, index) => (
          <WorldCard key={world.id} world={world} index={index} onClick={() => onOpen(world)} />
        ))}
        <m.button
          type="button"
          initial={{ opacity: 0, y: 20 }}
          animate={{ opacity: 1, y: 0 }}
          transition={{ delay: shown.length * 0.1 }}
          onClick={() => void navigate('/novelas')}
          className="flex min-h-64 flex-col items-center justify-center gap-4 rounded-3xl border-2 border-dashed border-glass-border text-text-primary/40 transition-colors hover:border-brand/50 hover:text-brand"
        >
          <span className="flex size-14 items-center justify-center rounded-2xl bg-white/5">
            <Plus size={28} />
          </span>
          <span className="text-sm font-bold">Crear Nueva Novela</span>
        </m.button>
      </div>
    </div>
  );
}
