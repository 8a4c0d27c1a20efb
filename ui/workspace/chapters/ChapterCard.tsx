import type { ChapterFileKind } from '../../export';
import { FileText, PenLine } from 'lucide-react';
import { useState } from 'react';
import { cn } from '../../shared/cn';
import { grouped, localDate } from '../../shared/formats';
import type { CellMeasure } from '../../shared/virtual';
import type { ChapterEntry } from '../model/types';
import { ChapterMenu } from './ChapterMenu';

const BADGES: Partial<Record<string, { label: string; look: string }>> = {
  draft: { label: 'Borrador', look: 'bg-amber-500/15 text-amber-400' },
  archived: { label: 'Archivado', look: 'bg-white/10 text-text-primary/50' },
};

interface ChapterCardProps {
  chapter: ChapterEntry;
  onOpen: () => void;
  onToggleArchive: () => Promise<boolean>;
  onDelete: () => void;
  onExport: (kind: ChapterFileKind) => void;
  measure?: CellMeasure;
}

/** One chapter: its place, title, status, words, last change, menu and "Escribir". */
export function ChapterCard({ chapter, onOpen, onToggleArchive, onDelete, onExport, measure }: ChapterCardProps) {
  const badge = BADGES[chapter.status];
  const [menuOpen, setMenuOpen] = useState(false);
  return (
    <article
      {...measure}
      data-testid="chapter-card"
      onClick={onOpen}
      className={cn(
        'group glass glass-hover relative flex cursor-pointer flex-col gap-4 rounded-3xl p-6',
        // An archived chapter is dimmed, but never its open menu.
        chapter.status === 'archived' && '[&_.dimmable]:opacity-60',
        menuOpen && 'z-20',
      )}
    >
      <div className="flex items-start gap-4">
        <span className="dimmable flex size-12 shrink-0 items-center justify-center rounded-2xl bg-brand/15 font-display text-lg font-bold text-brand lining-nums">
          {chapter.order_index}
        </span>
        <div className="dimmable min-w-0 flex-1">
          <h3 className="truncate font-display text-lg font-bold text-white">{chapter.title}</h3>
          {badge ? (
            <span
              className={cn(
                'mt-1 inline-block rounded-md px-2 py-0.5 text-[10px] font-bold tracking-wider uppercase',
                badge.look,
              )}
            >
              {badge.label}
            </span>
          ) : null}
        </div>
        <ChapterMenu
          archived={chapter.status === 'archived'}
          onOpenChange={setMenuOpen}
          onToggleArchive={onToggleArchive}
          onDelete={onDelete}
          onExport={onExport}
        />
      </div>
      <div className="dimmable mt-auto flex flex-wrap items-center justify-between gap-3 border-t border-glass-border pt-4 text-xs text-text-primary/50">
        <span className="flex items-center gap-1.5">
          <FileText size={14} />
          {grouped(chapter.word_count || 0)} palabras
        </span>
        <span>{localDate(chapter.updated_at) || 'Pendiente'}</span>
        <button
          type="button"
          onClick={(event) => {
            event.stopPropagation();
            onOpen();
          }}
          className="flex items-center gap-1.5 rounded-lg bg-brand/15 px-3 py-1.5 font-bold text-brand transition-colors hover:bg-brand hover:text-white"
        >
          <PenLine size={14} />
          Escribir
        </button>
      </div>
    </article>
  );
}
