import { Plus, StickyNote } from 'lucide-react';
import { AnimatePresence, m } from 'motion/react';
import { useState, type ReactNode } from 'react';
import type { QuickNote } from '../../data/types';
import { VirtualGrid, type CellMeasure } from '../../shared/virtual';
import { NoteCard } from './NoteCard';
import { NoteForm } from './NoteForm';
import { useQuickNotes } from './useQuickNotes';

const GRID = 'grid grid-cols-1 gap-5 @xl:grid-cols-2 @4xl:grid-cols-3 @6xl:grid-cols-4';

/**
 * Up to this many cards (more than a large screen shows) the grid is drawn whole and every card
 * fades in and out; beyond, only the rows near the screen are drawn, and the cards that fade in
 * are the new-note card and the notes made since the tab opened (not every card scrolled into view).
 */
const DRAW_WHOLE_UP_TO = 24;

function Appearing({
  children,
  appear = true,
  measure,
}: {
  children: ReactNode;
  appear?: boolean;
  measure?: CellMeasure;
}) {
  return (
    <m.div
      layout
      initial={appear ? { opacity: 0, scale: 0.95 } : false}
      animate={{ opacity: 1, scale: 1 }}
      exit={{ opacity: 0, scale: 0.95 }}
      {...measure}
    >
      {children}
    </m.div>
  );
}

/** The workspace's "Notas" tab: loose notes about the novel, kept in the web view's storage. */
export function QuickNotes({ novelId, novelTitle }: { novelId: number; novelTitle: string }) {
  const { notes, forms, dispatch, saveNew, saveEdit, remove } = useQuickNotes(novelId);
  const [openedAt] = useState(() => new Date().toISOString());
  const editing = forms.editing;
  const cells: Array<QuickNote | 'new'> = forms.newOpen ? ['new', ...notes] : notes;
  const long = cells.length > DRAW_WHOLE_UP_TO;

  const renderCell = (cell: QuickNote | 'new', measure?: CellMeasure) =>
    cell === 'new' ? (
      <Appearing key="new" measure={measure}>
        <NoteForm
          label="Nueva nota"
          autoFocus
          draft={forms.newDraft}
          onDraft={(draft) => dispatch({ type: 'editNew', draft })}
          onSave={saveNew}
          onClose={() => dispatch({ type: 'closeNew' })}
        />
      </Appearing>
    ) : (
      <Appearing key={cell.id} measure={measure} appear={!long || cell.created_at >= openedAt}>
        {editing?.id === cell.id ? (
          <NoteForm
            label="Editar nota"
            autoFocus
            draft={editing.draft}
            onDraft={(draft) => dispatch({ type: 'editEdit', draft })}
            onSave={saveEdit}
            onClose={() => dispatch({ type: 'closeEdit' })}
          />
        ) : (
          <NoteCard
            note={cell}
            onEdit={() => dispatch({ type: 'startEdit', note: cell })}
            onDelete={() => remove(cell.id)}
          />
        )}
      </Appearing>
    );

  return (
    <section className="@container flex flex-col gap-6">
      <div className="flex flex-wrap items-end justify-between gap-4">
        <div>
          <h2 className="font-display text-2xl font-bold text-white">Notas Rápidas</h2>
          <p className="mt-1 text-sm text-text-primary/50">Ideas sueltas, recordatorios y apuntes para {novelTitle}.</p>
        </div>
        <button
          type="button"
          onClick={() => dispatch({ type: 'openNew' })}
          className="flex items-center gap-2 rounded-xl bg-brand px-5 py-2.5 text-sm font-bold text-white shadow-lg shadow-brand/20 transition-all hover:brightness-110"
        >
          <Plus size={18} /> Nueva Nota
        </button>
      </div>
      {long ? (
        <VirtualGrid
          className={GRID}
          rowGap={20}
          estimateRowHeight={224}
          drawWholeUpTo={DRAW_WHOLE_UP_TO}
          count={cells.length}
          renderCell={(index, measure) => renderCell(cells[index]!, measure)}
        />
      ) : (
        <div className={GRID}>
          <AnimatePresence mode="popLayout">{cells.map((cell) => renderCell(cell))}</AnimatePresence>
          {notes.length === 0 && !forms.newOpen && (
            <button
              type="button"
              onClick={() => dispatch({ type: 'openNew' })}
              className="flex min-h-56 flex-col items-center justify-center gap-3 rounded-3xl border-2 border-dashed border-glass-border p-6 text-text-primary/40 transition-colors hover:border-brand/50 hover:text-brand"
            >
              <StickyNote size={28} />
              <span className="font-bold">Tus pensamientos, organizados</span>
              <span className="text-sm">Crear primera nota</span>
            </button>
          )}
        </div>
      )}
    </section>
  );
}
