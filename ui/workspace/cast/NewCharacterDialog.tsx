import { UserPlus } from 'lucide-react';
import { CancelButton, confirmButtonClass, DialogFooter, DialogHeading } from '../../shared/dialog/DialogParts';
import { DialogShell } from '../../shared/dialog/DialogShell';
import type { CharacterDraft } from './castWrites';

interface NewCharacterDialogProps {
  isOpen: boolean;
  novelTitle: string;
  draft: CharacterDraft;
  onDraft: (draft: CharacterDraft) => void;
  busy: boolean;
  onCreate: () => void;
  onClose: () => void;
}

const FIELD =
  'w-full rounded-xl border border-glass-border bg-surface-low/50 px-4 py-3 text-sm text-white outline-none placeholder:text-text-primary/30 focus:border-brand';
const LABEL = 'flex flex-col gap-2 text-xs font-semibold tracking-wider text-text-primary/50 uppercase';

export function NewCharacterDialog({
  isOpen,
  novelTitle,
  draft,
  onDraft,
  busy,
  onCreate,
  onClose,
}: NewCharacterDialogProps) {
  const set = (key: keyof CharacterDraft, value: string) => onDraft({ ...draft, [key]: value });
  return (
    <DialogShell
      isOpen={isOpen}
      onClose={onClose}
      label="Nuevo Personaje"
      cardClassName="max-w-lg"
      header={
        <DialogHeading
          icon={UserPlus}
          tile="bg-brand/15 text-brand"
          title="Nuevo Personaje"
          subtitle={`Añadiendo a ${novelTitle}`}
        />
      }
      footer={
        <DialogFooter>
          <CancelButton onClick={onClose}>Cancelar</CancelButton>
          <button
            type="button"
            disabled={draft.name === '' || busy}
            onClick={onCreate}
            data-default
            className={confirmButtonClass()}
          >
            Crear Personaje
          </button>
        </DialogFooter>
      }
    >
      <div className="flex flex-col gap-6 px-8 pt-1 pb-8">
        <label className={LABEL}>
          Nombre Completo
          <input value={draft.name} onChange={(event) => set('name', event.target.value)} className={FIELD} />
        </label>
        <label className={LABEL}>
          Rol / Arquetipo
          <input
            value={draft.role}
            onChange={(event) => set('role', event.target.value)}
            placeholder="Ej. Protagonista"
            className={FIELD}
          />
        </label>
        <label className={LABEL}>
          Descripción / Notas
          <textarea
            rows={4}
            value={draft.description}
            onChange={(event) => set('description', event.target.value)}
            placeholder="Describe su personalidad, motivaciones o apariencia física..."
            className={`${FIELD} resize-none`}
          />
        </label>
      </div>
    </DialogShell>
  );
}
