import { useRef } from 'react';
import { CategoryChip } from '../shared/CategoryChip';
import { useWindowList, type ListShape, type RowMeasure } from '../shared/virtual';
import { grouped, localDate } from '../shared/formats';
import { NovelActionMenu, type NovelMenuActions } from './NovelActionMenu';
import { NovelCover } from '../shared/NovelCover';
import type { NovelSummary } from './novelSummary';

interface NovelTableProps {
  novels: readonly NovelSummary[];
  menu: NovelMenuActions;
  onOpen: (novel: NovelSummary) => void;
}

// Columns in order; on a narrow page the genre and the last change give their room to the title.
const CELL = 'px-4 py-4 @2xl:px-6';
const COLUMNS = [
  { header: 'Novela', cell: CELL },
  { header: 'Género', cell: `${CELL} hidden @3xl:table-cell` },
  { header: 'Progreso', cell: CELL },
  { header: 'Último Cambio', cell: `${CELL} hidden @2xl:table-cell` },
  { header: '', cell: CELL },
] as const;
const cell = (index: number) => COLUMNS[index]?.cell ?? CELL;

/** The table's rows: 89 px high before they are measured, drawn whole up to 20 (more than a large screen shows). */
const TABLE_ROWS: ListShape = { estimate: 89, gap: 0, drawWholeUpTo: 20 };

/** A row standing in for the rows above or below the drawn ones. */
const Spacer = ({ height }: { height: number }) =>
  height > 0 ? (
    <tr aria-hidden="true">
      <td colSpan={COLUMNS.length} style={{ height, padding: 0 }} />
    </tr>
  ) : null;

/** The list view: one row per novel; a long list draws only the rows near the screen. */
export function NovelTable({ novels, menu, onOpen }: NovelTableProps) {
  const body = useRef<HTMLTableSectionElement>(null);
  const { drawn, before, after, measure } = useWindowList(body, novels.length, TABLE_ROWS);
  return (
    <div className="@container glass rounded-3xl">
      <table className="w-full text-left text-sm">
        <thead>
          <tr className="border-b border-glass-border text-xs tracking-wider text-text-primary/40 uppercase">
            {COLUMNS.map((column, i) => (
              <th key={i} className={`${column.cell} font-semibold`}>
                {column.header}
              </th>
            ))}
          </tr>
        </thead>
        <tbody ref={body}>
          <Spacer height={before} />
          {drawn.map((index) => (
            <NovelRow
              key={novels[index]!.id}
              novel={novels[index]!}
              menu={menu}
              onOpen={onOpen}
              measure={measure(index)}
            />
          ))}
          <Spacer height={after} />
        </tbody>
      </table>
    </div>
  );
}

function NovelRow({
  novel,
  menu,
  onOpen,
  measure,
}: {
  novel: NovelSummary;
  menu: NovelMenuActions;
  onOpen: (novel: NovelSummary) => void;
  measure?: RowMeasure;
}) {
  return (
    <tr
      {...measure}
      data-testid="novel-row"
      onClick={() => onOpen(novel)}
      className="group cursor-pointer border-b border-glass-border/50 transition-colors last:border-0 hover:bg-white/[0.03]"
    >
      <td className={cell(0)}>
        <div className="flex items-center gap-4">
          <NovelCover image={novel.image} title={novel.title} iconSize={16} className="h-14 w-10 shrink-0 rounded-lg" />
          <div>
            <div className="font-bold text-white">{novel.title}</div>
            {novel.saga ? <div className="text-xs text-brand">{novel.saga}</div> : null}
          </div>
        </div>
      </td>
      <td className={cell(1)}>
        <div className="flex flex-wrap gap-1.5">
          {novel.categories.map((category) => (
            <CategoryChip key={category} label={category} />
          ))}
        </div>
      </td>
      <td className={cell(2)}>
        <div className="flex w-28 flex-col gap-2 @xl:w-48">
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
      <td className={`${cell(3)} text-text-primary/60`}>{localDate(novel.created_at)}</td>
      <td className={`${cell(4)} text-right`}>
        <div className="flex justify-end">
          <NovelActionMenu novel={novel} {...menu} />
        </div>
      </td>
    </tr>
  );
}
