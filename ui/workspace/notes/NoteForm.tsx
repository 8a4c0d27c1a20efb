import { Check, X } from 'lucide-react';
import { cn } from '../../shared/cn';
import { IconButton } from '../../shared/IconButton';
import { NOTE_COLORS, type NoteDraft } from './drafts';

interface NoteFormProps {
  draft: NoteDraft;
  onDraft: (draft: NoteDraft) => void;
  onSave: () => void;
  onClose: () => void;
  /** The label of the form for assistive technology. */
  label: string;
  autoFocus?: boolean;
}

const fieldClass = 'w-full bg-transparent text-text-primary outline-none placeholder:text-text-primary/30';

/** The card form of a new or an edited note. */
export function NoteForm({ draft, onDraft, onSave, onClose, label, autoFocus = false }: NoteFormProps) {
  return (
    <div
      role="form"
      aria-label={label}
      className={cn('flex min-h-56 flex-col gap-3 rounded-3xl border p-5 shadow-xl', draft.color)}
    >
      <input
        value={draft.title}
        autoFocus={autoFocus}
        placeholder="Título de la nota..."
        aria-label="Título de la nota"
        onChange={(event) => onDraft({ ...draft, title: event.target.value })}
        className={cn(fieldClass, 'font-bold')}
      />
      <textarea
        value={draft.content}
        rows={5}
        placeholder="Escribe tu idea aquí..."
        aria-label="Contenido de la nota"
        onChange={(event) => onDraft({ ...draft, content: event.target.value })}
        className={cn(fieldClass, 'flex-1 resize-none text-sm leading-relaxed')}
      />
      <div className="flex items-center justify-between gap-2">
        <div className="flex gap-2" role="radiogroup" aria-label="Color de la nota">
          {NOTE_COLORS.map(({ name, value }) => (
            <button
              key={value}
              type="button"
              role="radio"
              aria-checked={draft.color === value}
              aria-label={name}
              title={name}
              onClick={() => onDraft({ ...draft, color: value })}
              className={cn(
                'size-5 rounded-full',
                value.split(' ')[0],
                'border border-white/20',
                draft.color === value && 'ring-2 ring-white',
              )}
            />
          ))}
        </div>
        <div className="flex gap-1">
          <IconButton
            label="Cerrar"
            onClick={onClose}
            className="rounded-lg p-1.5 text-text-primary/60 hover:bg-white/10 hover:text-white"
          >
            <X size={16} />
          </IconButton>
          <IconButton
            label="Guardar"
            onClick={onSave}
            className="rounded-lg bg-white/10 p-1.5 text-white hover:bg-white/20"
          >
            <Check size={16} />
          </IconButton>
        </div>
      </div>
    </div>
  );
}
