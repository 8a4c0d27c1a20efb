import { Archive, Library } from 'lucide-react';
import { LocalImage } from '../../shared/images/LocalImage';
import { grouped } from '../../shared/formats';
import { NovelCover } from '../../shared/NovelCover';
import { CategoryChip } from '../../shared/CategoryChip';
import type { ChapterEntry, WorkspaceNovel } from '../model/types';

function Total({ value, label }: { value: string; label: string }) {
  return (
    <div className="@4xl:text-right">
      <div className="font-display text-3xl font-bold text-white lining-nums">{value}</div>
      <div className="text-[10px] font-bold tracking-widest text-text-primary/40 uppercase">{label}</div>
    </div>
  );
}

/** Cover (blurred behind, and as a 3:4 cover), saga and archive badges, title, genres and totals. */
export function NovelHeader({ novel, chapters }: { novel: WorkspaceNovel; chapters: readonly ChapterEntry[] }) {
  const words = chapters.reduce((sum, chapter) => sum + (chapter.word_count || 0), 0);
  return (
    <header className="@container relative overflow-hidden rounded-[2.5rem] border border-glass-border">
      <div className="absolute inset-0 aspect-[21/9] w-full">
        <LocalImage src={novel.image} alt="" className="size-full scale-110 object-cover opacity-20 blur-2xl" />
      </div>
      <div className="absolute inset-0 bg-gradient-to-r from-background via-background/80 to-background/40" />
      <div className="relative flex flex-col gap-6 p-6 @xl:p-10 @4xl:flex-row @4xl:items-end @4xl:gap-8">
        <NovelCover
          image={novel.image}
          title={novel.title}
          className="aspect-[3/4] w-32 shrink-0 rounded-2xl shadow-2xl @xl:w-40"
        />
        <div className="flex min-w-0 flex-1 flex-col gap-4">
          <div className="flex flex-wrap gap-2">
            {novel.saga ? (
              <span className="flex max-w-full min-w-0 items-center gap-1.5 rounded-full bg-brand/20 px-3 py-1 text-xs font-bold whitespace-nowrap text-brand">
                <Library size={14} className="shrink-0" />
                <span className="truncate">Saga: {novel.saga}</span>
              </span>
            ) : null}
            {novel.status === 'archived' ? (
              <span className="flex items-center gap-1.5 rounded-full bg-amber-500/20 px-3 py-1 text-xs font-bold text-amber-400">
                <Archive size={14} /> Archivada
              </span>
            ) : null}
          </div>
          <h1 className="font-display text-3xl font-bold break-words text-white @xl:text-4xl @4xl:text-5xl">
            {novel.title}
          </h1>
          <div className="flex flex-wrap gap-2">
            {novel.categories.map((category) => (
              <CategoryChip key={category} label={category} />
            ))}
          </div>
        </div>
        <div className="flex shrink-0 flex-wrap gap-8">
          <Total value={grouped(words)} label="Palabras Totales" />
          <Total value={String(chapters.length)} label="Capítulos" />
        </div>
      </div>
    </header>
  );
}
