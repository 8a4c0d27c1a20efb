import { BookOpen, Clock, Library } from 'lucide-react';
import { m } from 'motion/react';
import { useEffect, useState } from 'react';
import { cn } from '../shared/cn';
import type { CellMeasure } from '../shared/virtual';
import { CategoryChip } from '../shared/CategoryChip';
import { grouped, localDate } from '../shared/formats';
import { NovelActionMenu, type NovelMenuActions } from './NovelActionMenu';
import { NewChapterButton } from '../shared/NewChapterButton';
import { NovelCover } from '../shared/NovelCover';
import type { NovelSummary } from './novelSummary';

interface NovelCardProps {
  novel: NovelSummary;
  /** Seconds before the card fades in rising; null shows it at once. */
  entrance: number | null;
  menu: NovelMenuActions;
  onOpen: () => void;
  onNewChapter: () => void;
  /** Told once the card has been drawn. */
  onShown?: (novel: NovelSummary) => void;
  measure?: CellMeasure;
}

/** A grid card: cover, saga badge, categories, title, description and totals. */
export function NovelCard({ novel, entrance, menu, onOpen, onNewChapter, onShown, measure }: NovelCardProps) {
  const [menuOpen, setMenuOpen] = useState(false);
  useEffect(() => {
    onShown?.(novel);
  }, [onShown, novel]);
  return (
    <m.article
      {...measure}
      data-testid="novel-card"
      initial={entrance === null ? false : { opacity: 0, y: 20 }}
      animate={{ opacity: 1, y: 0 }}
      transition={{ delay: entrance ?? 0 }}
      whileHover={{ y: -6 }}
      onClick={onOpen}
      className={cn(
        'group glass glass-hover relative flex cursor-pointer flex-col overflow-hidden rounded-3xl',
        menuOpen && 'z-20',
      )}
    >
      <div className="relative">
        <NovelCover image={novel.image} title={novel.title} className="aspect-[3/4] max-h-72 w-full" />
        <div className="absolute inset-0 bg-gradient-to-t from-background via-background/20 to-transparent" />
        <div className="absolute top-4 right-4 left-4 flex items-start justify-between gap-2">
          <div className="flex flex-wrap gap-1.5">
            {novel.saga ? (
              <span className="flex items-center gap-1 rounded-md bg-brand/80 px-2 py-0.5 text-[10px] font-bold tracking-wider text-white uppercase">
                <Library size={12} />
                {novel.saga}
              </span>
            ) : null}
            {novel.categories.map((category) => (
              <CategoryChip key={category} label={category} />
            ))}
          </div>
          <NovelActionMenu
            novel={novel}
            {...menu}
            triggerClassName="opacity-0 group-hover:opacity-100"
            onOpenChange={setMenuOpen}
          />
        </div>
      </div>
      <div className="flex flex-1 flex-col gap-3 p-6 pt-2">
        <h3 className="font-display text-xl font-bold text-white">{novel.title}</h3>
        <p className="line-clamp-2 text-sm text-text-primary/50">{novel.description || 'Sin descripción.'}</p>
        <div className="mt-auto flex flex-wrap items-center gap-x-4 gap-y-1 border-t border-glass-border pt-4 text-xs text-text-primary/50">
          <span className="flex items-center gap-1.5">
            <BookOpen size={14} />
            {novel.chapter_count} Cap.
          </span>
          <span>{grouped(novel.total_word_count)} palabras</span>
          <span className="flex items-center gap-1.5">
            <Clock size={14} />
            {localDate(novel.created_at)}
          </span>
        </div>
      </div>
      <NewChapterButton onNewChapter={onNewChapter} className="absolute right-5 bottom-16 size-11" />
    </m.article>
  );
}
