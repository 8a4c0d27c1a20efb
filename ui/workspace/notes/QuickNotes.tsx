import { Plus, StickyNote } from 'lucide-react';
import { AnimatePresence, m } from 'motion/react';
import type { ReactNode } from 'react';
import { NoteCard } from './NoteCard';
import { NoteForm } from './NoteForm';
import { useQuickNotes } from './useQuickNotes';

function Appearing({ children }: { children: ReactNode }) {
  return (
    <m.div
      layout
      initial={{ opacity: 0, scale: 0.95 }}
      animate={{ opacity: 1, scale: 1 }}
      exit={{ opacity: 0, scale: 0.95 }}
    >
      {children}
    </m.div>
  );
}

/** The workspace's "Notas" tab: loose notes about the novel, kept in the web view's storage. */
export function QuickNotes({ novelId, novelTitle }: { novelId: number; novelTitle: string }) {
  const { notes, forms, dispatch, saveNew, saveEdit, remove } = useQuickNotes(novelId);
  const editing = forms.editing;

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
      <div className="grid grid-cols-1 gap-5 @xl:grid-cols-2 @4xl:grid-cols-3 @6xl:grid-cols-4">
        <AnimatePresence mode="popLayout">
          {forms.newOpen && (
            <Appearing key="new">
              <NoteForm
                label="Nueva nota"
                autoFocus
                draft={forms.newDraft}
                onDraft={(draft) => dispatch({ type: 'editNew', draft })}
                onSave={saveNew}
                onClose={() => dispatch({ type: 'closeNew' })}
              />
            </Appearing>
          )}
          {notes.map((note) => (
            <Appearing key={note.id}>
              {editing?.id === note.id ? (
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
                  note={note}
                  onEdit={() => dispatch({ type: 'startEdit', note })}
                  onDelete={() => remove(note.id)}
                />
              )}
            </Appearing>
          ))}
        </AnimatePresence>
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
    </section>
  );
}
