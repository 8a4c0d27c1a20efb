import { ArrowRight, Globe } from 'lucide-react';
import { m } from 'motion/react';
import { cn } from '../../shared/cn';
import { WORLD_SECTIONS, type WorldSectionId } from './worldSections';
import type { World } from './worlds';
import { NovelLinkPanel } from './NovelLinkPanel';

interface WorldHubProps {
  onSelectSection: (id: WorldSectionId) => void;
  activeWorld: World;
  activeNovelIds: readonly number[];
  onToggleNovel: (novelId: number) => void;
}

/** The open world's hub: its novels' links and the cards of its sections. */
export function WorldHub({ onSelectSection, activeWorld, activeNovelIds, onToggleNovel }: WorldHubProps) {
  const linked = activeNovelIds.length > 0;
  return (
    <div className="@container flex flex-col gap-8">
      <header className="flex items-center gap-5">
        <span className="flex size-16 shrink-0 items-center justify-center rounded-3xl bg-brand/15 text-brand">
          <Globe size={32} />
        </span>
        <div>
          <h1 className="font-display text-4xl font-bold text-white">Enciclopedia del Mundo</h1>
          <p className="mt-1 max-w-3xl text-text-primary/50">
            Construye los cimientos de tu universo. Desde la geografía hasta la mitología, organiza cada aspecto que da
            vida a tu historia.
          </p>
        </div>
      </header>
      <NovelLinkPanel novels={activeWorld.novels} activeNovelIds={activeNovelIds} onToggleNovel={onToggleNovel} />
      <div className="grid grid-cols-1 gap-6 @lg:grid-cols-2 @4xl:grid-cols-3">
        {WORLD_SECTIONS.map(({ id, label, description, icon: Icon, tone, delay }) => (
          <m.button
            key={id}
            type="button"
            data-testid="world-module"
            aria-disabled={!linked}
            initial={{ opacity: 0, y: 20 }}
            animate={{ opacity: 1, y: 0 }}
            transition={{ delay }}
            whileHover={linked ? { y: -8, scale: 1.02 } : undefined}
            onClick={() => linked && onSelectSection(id)}
            className={cn(
              'group glass flex flex-col gap-4 rounded-3xl border border-transparent p-6 text-left transition-colors',
              !linked && 'cursor-not-allowed opacity-50',
            )}
          >
            <span className={cn('flex size-12 items-center justify-center rounded-2xl', tone)}>
              <Icon size={24} />
            </span>
            <span>
              <span className="block text-lg font-bold text-white">{label}</span>
              <span className="mt-1 block text-sm text-text-primary/50">{description}</span>
            </span>
            <span className="mt-auto flex items-center gap-2 text-xs font-bold text-text-primary/50 group-hover:text-white">
              Explorar <ArrowRight size={14} />
            </span>
          </m.button>
        ))}
      </div>
    </div>
  );
}
