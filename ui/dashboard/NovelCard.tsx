import { m } from 'motion/react';
import { useState } from 'react';
import type { Novel } from '../data/types';
import { cn } from '../shared/cn';
import { readTextList } from '../data/jsonColumns';
import { ArchiveDeleteItems } from '../shared/menu/MenuParts';
import { DotsMenu } from '../shared/menu/DotsMenu';
import { NewChapterButton } from '../shared/NewChapterButton';
import { NovelCover } from '../shared/NovelCover';

interface NovelCardProps {
  novel: Novel;
  index: number;
  onOpen: () => void;
  onNewChapter: () => void;
  onToggleArchive: () => void;
  onDelete: () => void;
}

/** An upright cover card of one of the latest novels: genre, state, title, "+" and its menu. */
export function NovelCard({ novel, index, onOpen, onNewChapter, onToggleArchive, onDelete }: NovelCardProps) {
  const [menuOpen, setMenuOpen] = useState(false);
  const active = novel.status === 'active';
  const genre = readTextList(novel.categories)[0] || 'General';
  return (
    <m.article
      data-testid="dashboard-novel"
      initial={{ opacity: 0, y: 20 }}
      animate={{ opacity: 1, y: 0 }}
      transition={{ delay: index * 0.1 }}
      whileHover={{ y: -6 }}
      onClick={onOpen}
      className={cn(
        'group relative aspect-[3/4] cursor-pointer overflow-hidden rounded-3xl border border-glass-border',
        menuOpen && 'z-20 overflow-visible',
      )}
    >
      <NovelCover image={novel.image} title={novel.title} className="absolute inset-0 rounded-3xl" />
      <div className="absolute inset-0 rounded-3xl bg-gradient-to-t from-background via-background/30 to-transparent" />
      <div className="absolute top-3 right-3 left-3 flex items-start justify-between gap-2">
        <div className="flex flex-wrap gap-1.5">
          <span className="rounded-md bg-brand/80 px-2 py-0.5 text-[10px] font-bold tracking-wider text-white uppercase">
            {genre}
          </span>
          {active && (
            <span className="rounded-md bg-green-500/80 px-2 py-0.5 text-[10px] font-bold tracking-wider text-white uppercase">
              En curso
            </span>
          )}
        </div>
        <DotsMenu
          label="Acciones"
          triggerClassName={cn(
            'bg-background/60 text-text-primary/80 hover:bg-white/10 hover:text-white',
            'opacity-0 group-hover:opacity-100 focus-visible:opacity-100',
          )}
          openTriggerClassName="bg-white/10 text-white opacity-100"
          onOpenChange={setMenuOpen}
        >
          {() => (
            <ArchiveDeleteItems
              archived={novel.status === 'archived'}
              onToggleArchive={onToggleArchive}
              onDelete={onDelete}
            />
          )}
        </DotsMenu>
      </div>
      <div className="absolute right-3 bottom-3 left-3 flex items-end justify-between gap-2">
        <div className="min-w-0">
          <h3 className="truncate font-display text-lg font-bold text-white">{novel.title}</h3>
          <p className="text-xs text-text-primary/60">{active ? 'Activo' : 'Archivado'}</p>
        </div>
        <NewChapterButton onNewChapter={onNewChapter} className="size-9 shrink-0" iconSize={18} />
      </div>
    </m.article>
  );
}
