import { Plus, X, Zap } from 'lucide-react';
import { useRef, useState } from 'react';

/** "Descriptor de Etiquetas": the character's tags, with a small entry box behind "+ Etiqueta". */
export function TagChips({ tags, onChange }: { tags: readonly string[]; onChange: (tags: string[]) => void }) {
  const [entry, setEntry] = useState<string | null>(null);
  const cancelled = useRef(false);

  const commit = () => {
    if (cancelled.current) return;
    const tag = (entry ?? '').trim();
    if (tag !== '' && !tags.includes(tag)) onChange([...tags, tag]);
    setEntry(null);
  };

  return (
    <div className="mt-8 border-t border-white/5 pt-6">
      <span className="mb-4 flex items-center gap-2 text-[10px] font-black tracking-[0.2em] text-slate-500 uppercase">
        <Zap size={14} className="text-amber-400" /> Descriptor de Etiquetas
      </span>
      <div className="flex flex-wrap items-center gap-2">
        {tags.map((tag, index) => (
          <span
            key={`${index}-${tag}`}
            data-testid="tag-chip"
            className="group flex items-center gap-1 rounded-lg border border-amber-500/20 bg-amber-500/10 px-3 py-1 text-xs font-bold text-amber-300"
          >
            {tag}
            <button
              type="button"
              aria-label={`Quitar ${tag}`}
              onClick={() => onChange(tags.filter((candidate) => candidate !== tag))}
              className="opacity-0 transition-opacity group-hover:opacity-100 focus:opacity-100"
            >
              <X size={12} />
            </button>
          </span>
        ))}
        {entry === null ? (
          <button
            type="button"
            onClick={() => {
              cancelled.current = false;
              setEntry('');
            }}
            className="flex items-center gap-1 rounded-lg border border-dashed border-white/20 px-3 py-1 text-xs font-bold text-slate-400 hover:text-white"
          >
            <Plus size={12} /> Etiqueta
          </button>
        ) : (
          <input
            autoFocus
            aria-label="Nueva etiqueta"
            value={entry}
            placeholder="..."
            onChange={(event) => setEntry(event.target.value)}
            onBlur={commit}
            onKeyDown={(event) => {
              if (event.key === 'Enter') commit();
              if (event.key === 'Escape') {
                cancelled.current = true;
                setEntry(null);
              }
            }}
            className="w-28 rounded-lg border border-amber-500/40 bg-[#1f232b] px-3 py-1 text-xs text-slate-200 outline-none"
          />
        )}
      </div>
    </div>
  );
}
