import { CategoryChip } from '../shared/CategoryChip';
import { grouped, localDate } from '../shared/formats';
import { NovelActionMenu, type NovelMenuActions } from './NovelActionMenu';
import { NovelCover } from '../shared/NovelCover';
import type { NovelSummary } from './novelSummary';

interface NovelTableProps {
  novels: readonly NovelSummary[];
  menu: NovelMenuActions;
  onOpen: (novel: NovelSummary) => void;
}

const HEADERS = ['Novela', 'Género', 'Progreso', 'Último Cambio', ''];

/** The list view: one row per novel. */
export function NovelTable({ novels, menu, onOpen }: NovelTableProps) {
  return (
    <div className="glass rounded-3xl">
      <table className="w-full text-left text-sm">
        <thead>
          <tr className="border-b border-glass-border text-xs tracking-wider text-text-primary/40 uppercase">
            {HEADERS.map((header, i) => (
              <th key={i} className="px-6 py-4 font-semibold">
                {header}
              </th>
            ))}
          </tr>
        </thead>
        <tbody>
          {novels.map((novel) => (
            <tr
              key={novel.id}
              data-testid="novel-row"
              onClick={() => onOpen(novel)}
              className="group cursor-pointer border-b border-glass-border/50 transition-colors last:border-0 hover:bg-white/[0.03]"
            >
              <td className="px-6 py-4">
                <div className="flex items-center gap-4">
                  <NovelCover
                    image={novel.image}
                    title={novel.title}
                    iconSize={16}
                    className="h-14 w-10 shrink-0 rounded-lg"
                  />
                  <div>
                    <div className="font-bold text-white">{novel.title}</div>
                    {novel.saga ? <div className="text-xs text-brand">{novel.saga}</div> : null}
                  </div>
                </div>
              </td>
              <td className="px-6 py-4">
                <div className="flex flex-wrap gap-1.5">
                  {novel.categories.map((category) => (
                    <CategoryChip key={category} label={category} />
                  ))}
                </div>
              </td>
              <td className="px-6 py-4">
                <div className="flex w-48 flex-col gap-2">
                  <div className="flex justify-between gap-3 text-xs text-text-primary/60">
                    <span>{novel.chapter_count} Capítulos</span>
                    <span>{grouped(novel.total_word_count)} palabras</span>
                  </div>
                  <div className="h-1.5 overflow-hidden rounded-full bg-white/5">
                    <div
                      data-testid="progress-bar"
                      className="h-full rounded-full bg-brand"
                      style={{ width: novel.chapter_count > 0 ? '100%' : '0%' }}
                    />
                  </div>
                </div>
              </td>
              <td className="px-6 py-4 text-text-primary/60">{localDate(novel.created_at)}</td>
              <td className="px-6 py-4 text-right">
                <div className="flex justify-end">
                  <NovelActionMenu novel={novel} {...menu} />
                </div>
              </td>
            </tr>
          ))}
        </tbody>
      </table>
    </div>
  );
}
