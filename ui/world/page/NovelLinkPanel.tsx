import { BookOpen, Check, ShieldCheck } from 'lucide-react';
import type { Novel } from '../../data/types';
import { cn } from '../../shared/cn';

interface NovelLinkPanelProps {
  novels: readonly Novel[];
  activeNovelIds: readonly number[];
  onToggleNovel: (novelId: number) => void;
}

/** One tile per novel of the world: its box links the novel into the world's encyclopedia. */
export function NovelLinkPanel({ novels, activeNovelIds, onToggleNovel }: NovelLinkPanelProps) {
  return (
    <section className="glass rounded-3xl p-6">
      <div className="mb-5 flex flex-wrap items-start justify-between gap-4">
        <div>
          <h2 className="text-lg font-bold text-white">Conectividad de Proyectos</h2>
          <p className="text-sm text-text-primary/50">Selecciona los libros que sincronizarán esta enciclopedia</p>
        </div>
        <span className="flex items-center gap-2 rounded-full border border-emerald-500/30 bg-emerald-500/10 px-3 py-1.5 text-[10px] font-black tracking-wider text-emerald-300 uppercase">
          <ShieldCheck size={14} />
          Sincronización Inteligente de Saga
        </span>
      </div>
      <ul className="grid grid-cols-1 gap-3 @lg:grid-cols-2 @4xl:grid-cols-3">
        {novels.map((novel) => {
          const linked = activeNovelIds.includes(novel.id);
          return (
            <li key={novel.id}>
              <label
                data-testid="novel-link"
                className={cn(
                  'flex cursor-pointer items-center gap-3 rounded-2xl border px-4 py-3 transition-colors',
                  linked ? 'border-brand/40 bg-brand/10' : 'border-glass-border hover:bg-white/5',
                )}
              >
                <BookOpen size={18} className={linked ? 'shrink-0 text-brand' : 'shrink-0 text-text-primary/40'} />
                <input
                  type="checkbox"
                  className="peer sr-only"
                  checked={linked}
                  aria-label={novel.title}
                  onChange={() => onToggleNovel(novel.id)}
                />
                <span
                  aria-hidden
                  className={cn(
                    'flex size-5 shrink-0 items-center justify-center rounded-md border peer-focus-visible:ring-2 peer-focus-visible:ring-brand',
                    linked ? 'border-brand bg-brand text-white' : 'border-text-primary/30',
                  )}
                >
                  {linked && <Check size={14} />}
                </span>
                <span className="min-w-0 flex-1">
                  <span className="block truncate text-sm font-bold text-white">{novel.title}</span>
                  <span className="flex items-center gap-1.5 text-[10px] font-bold tracking-wider text-text-primary/50 uppercase">
                    <span className={cn('size-1.5 rounded-full', linked ? 'bg-emerald-400' : 'bg-text-primary/30')} />
                    {linked ? 'Enlazado' : 'Desconectado'}
                  </span>
                </span>
              </label>
            </li>
          );
        })}
      </ul>
    </section>
  );
}
