import { Download, LayoutGrid, List, Plus, Workflow } from 'lucide-react';
import type { ReactNode } from 'react';
import type { ChapterFileKind } from '../../export';
import { cn } from '../../shared/cn';
import { ViewSwitch, type ViewOption } from '../../shared/ViewSwitch';
import { VirtualGrid } from '../../shared/virtual';
import type { ChapterEntry } from '../model/types';
import { ChapterCard } from './ChapterCard';
import { EmptyChapters } from './EmptyChapters';

export type ChapterView = 'lista' | 'cuadricula' | 'tablero';

const VIEWS: readonly ViewOption<ChapterView>[] = [
  { id: 'lista', label: 'Vista de Lista', icon: List },
  { id: 'cuadricula', label: 'Vista de Cuadrícula', icon: LayoutGrid },
  { id: 'tablero', label: 'Tablero de Trama', icon: Workflow },
];

/** Up to this many chapters (more than a large screen shows) a view is drawn whole. */
const DRAW_WHOLE_UP_TO: Record<Exclude<ChapterView, 'tablero'>, number> = { cuadricula: 36, lista: 12 };

interface ChaptersTabProps {
  chapters: readonly ChapterEntry[];
  view: ChapterView;
  onView: (view: ChapterView) => void;
  onCreate: (title?: string) => void;
  onOpen: (chapterId: number) => void;
  onToggleArchive: (chapter: ChapterEntry) => Promise<boolean>;
  onDelete: (chapter: ChapterEntry) => void;
  onExportChapter: (kind: ChapterFileKind, chapter: ChapterEntry) => void;
  /** Opens the export dialog of the whole novel. */
  onExport: () => void;
  /** The plot board, shown in the "tablero" view. */
  board: ReactNode;
}

export function ChaptersTab(props: ChaptersTabProps) {
  const { chapters, view, onView, onCreate, onOpen, onToggleArchive, onDelete, onExportChapter, onExport, board } =
    props;
  return (
    <section className="@container flex flex-col gap-6">
      <div className="flex flex-wrap items-center justify-between gap-4">
        <h2 className="font-display text-2xl font-bold text-white">Lista de Capítulos</h2>
        <div className="flex items-center gap-3">
          <ViewSwitch options={VIEWS} value={view} onChange={onView} />
          <button
            type="button"
            title="Configurar y Exportar Obra"
            onClick={onExport}
            className="glass flex items-center gap-2 rounded-xl px-5 py-2.5 text-sm font-bold text-text-primary/80 transition-colors hover:text-white"
          >
            <Download size={18} /> Exportar
          </button>
          <button
            type="button"
            onClick={() => onCreate()}
            className="flex items-center gap-2 rounded-xl bg-brand px-5 py-2.5 text-sm font-bold text-white shadow-lg shadow-brand/20 transition-all hover:brightness-110"
          >
            <Plus size={18} /> Nuevo Capítulo
          </button>
        </div>
      </div>
      {view === 'tablero' ? (
        board
      ) : chapters.length === 0 ? (
        <EmptyChapters onPrologue={() => onCreate('Prólogo')} />
      ) : (
        <VirtualGrid
          key={view}
          className={cn(
            'grid gap-5',
            view === 'cuadricula' ? 'grid-cols-1 @2xl:grid-cols-2 @5xl:grid-cols-3' : 'grid-cols-1',
          )}
          rowGap={20}
          estimateRowHeight={150}
          drawWholeUpTo={DRAW_WHOLE_UP_TO[view]}
          count={chapters.length}
          renderCell={(index, measure) => {
            const chapter = chapters[index]!;
            return (
              <ChapterCard
                key={chapter.id}
                chapter={chapter}
                measure={measure}
                onOpen={() => onOpen(chapter.id)}
                onToggleArchive={() => onToggleArchive(chapter)}
                onDelete={() => onDelete(chapter)}
                onExport={(kind) => onExportChapter(kind, chapter)}
              />
            );
          }}
        />
      )}
    </section>
  );
}
