import { Pencil, StickyNote, Trash2 } from 'lucide-react';
import { cn } from '../../shared/cn';
import { IconButton } from '../../shared/IconButton';
import type { QuickNote } from '../../data/types';
import { localDate } from '../../shared/formats';
import { DEFAULT_NOTE_COLOR } from './drafts';

export function NoteCard({ note, onEdit, onDelete }: { note: QuickNote; onEdit: () => void; onDelete: () => void }) {
  const color = note.color || DEFAULT_NOTE_COLOR;
  return (
    <article
      data-testid="quick-note"
      className="group glass relative flex min-h-56 flex-col gap-3 rounded-3xl p-5 transition-colors hover:border-white/20"
    >
      <div className="flex items-start gap-3">
        <span className={cn('flex size-9 shrink-0 items-center justify-center rounded-xl border', color)}>
          <StickyNote size={16} />
        </span>
        <h3 className="min-w-0 flex-1 truncate pt-1.5 font-bold text-white">{note.title}</h3>
        <div className="flex gap-1 opacity-0 transition-opacity group-focus-within:opacity-100 group-hover:opacity-100">
          <IconButton
            label="Editar nota"
            onClick={onEdit}
            className="rounded-lg p-1.5 text-text-primary/50 hover:bg-white/10 hover:text-white"
          >
            <Pencil size={14} />
          </IconButton>
          <IconButton
            label="Eliminar nota"
            onClick={onDelete}
            className="rounded-lg p-1.5 text-text-primary/50 hover:bg-red-500/10 hover:text-red-400"
          >
            <Trash2 size={14} />
          </IconButton>
        </div>
      </div>
      <p className="line-clamp-4 flex-1 text-sm leading-relaxed whitespace-pre-line text-text-primary/70">
        {note.content}
      </p>
      <p className="text-[10px] font-bold tracking-widest text-text-primary/30 uppercase">
        {localDate(note.updated_at)}
      </p>
    </article>
  );
}
