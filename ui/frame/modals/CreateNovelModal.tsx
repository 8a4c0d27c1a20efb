import { BookPlus } from 'lucide-react';
import { useEffect, useId, useRef, useState, type FormEvent, type ReactNode } from 'react';
import { editedSince } from '../../shared/keepEdits';
import { CategoryChips } from './CategoryChips';
import { CoverField } from './CoverField';
import { CancelButton, confirmButtonClass, DialogFooter, DialogHeading } from '../../shared/dialog/DialogParts';
import { DialogShell } from '../../shared/dialog/DialogShell';
import { draftOf, EMPTY_FORM, formOf, type NovelForm, type NovelFormSource } from './novelForm';
import { SagaField } from './SagaField';
import type { NovelDraft } from './types';

export interface CreateNovelModalProps {
  isOpen: boolean;
  onClose: () => void;
  /** May return a promise: the dialog stays open with its form until it resolves, and stays open when it rejects. */
  onSave: (draft: NovelDraft) => void | Promise<void>;
  existingSagas: readonly string[];
  initialData?: NovelFormSource | null;
}

const FIELD =
  'w-full rounded-xl border border-glass-border bg-surface-low/50 px-4 py-3 text-sm text-white outline-none placeholder:text-text-primary/30 focus:border-brand';

function Field({ label, children }: { label: string; children: ReactNode }) {
  return (
    <label className="flex flex-col gap-2">
      <span className="text-xs font-semibold tracking-wider text-text-primary/50 uppercase">{label}</span>
      {children}
    </label>
  );
}

/** Creates a novel, or edits one when initialData is given. */
export function CreateNovelModal({ isOpen, onClose, onSave, existingSagas, initialData }: CreateNovelModalProps) {
  // Mounted already open when its code was fetched on the first opening.
  const [form, setForm] = useState<NovelForm>(() => (isOpen ? formOf(initialData) : EMPTY_FORM));
  const [saving, setSaving] = useState(false);
  const shown = useRef(form);
  shown.current = form;
  const editing = !!initialData;
  const formId = useId();
  const latestInitial = useRef(initialData);
  latestInitial.current = initialData;

  // Every opening starts from the novel being edited, or from an empty form.
  useEffect(() => {
    if (!isOpen) return;
    setForm(formOf(latestInitial.current));
    setTitleMissing(false);
  }, [isOpen]);

  const [titleMissing, setTitleMissing] = useState(false);
  const titleField = useRef<HTMLInputElement>(null);
  const set = <K extends keyof NovelForm>(key: K, value: NovelForm[K]) => setForm((was) => ({ ...was, [key]: value }));

  const submit = async (event: FormEvent) => {
    event.preventDefault();
    if (saving) return;
    // The form's own check, in Spanish, in place of the web view's built-in bubble.
    if (form.title === '') {
      setTitleMissing(true);
      titleField.current?.focus();
      return;
    }
    setSaving(true);
    const sent = form;
    try {
      await onSave(draftOf(sent));
    } catch {
      return; // the save reported its failure; what was typed stays for another try
    } finally {
      setSaving(false);
    }
    // Details typed while the save ran stay in the open dialog for another save.
    if (editing && editedSince(sent, shown.current)) return;
    setForm(EMPTY_FORM);
    onClose();
  };

  return (
    <DialogShell
      isOpen={isOpen}
      onClose={onClose}
      label={editing ? 'Editar Novela' : 'Crear Nueva Novela'}
      cardClassName="max-h-[90vh] max-w-[42rem]"
      header={
        <DialogHeading
          icon={BookPlus}
          tile="bg-brand/15 text-brand"
          title={editing ? 'Editar Novela' : 'Crear Nueva Novela'}
          className="border-b border-glass-border px-8 py-6"
        />
      }
      footer={
        <DialogFooter>
          <CancelButton onClick={onClose}>Cancelar</CancelButton>
          <button type="submit" form={formId} disabled={saving} data-default className={confirmButtonClass()}>
            {editing ? 'Guardar Cambios' : 'Crear Proyecto Literario'}
          </button>
        </DialogFooter>
      }
    >
      <form id={formId} noValidate onSubmit={submit} className="flex flex-col gap-6 px-8 py-6">
        <Field label="Título de la Obra">
          <input
            ref={titleField}
            required
            aria-invalid={titleMissing}
            value={form.title}
            onChange={(event) => {
              setTitleMissing(false);
              set('title', event.target.value);
            }}
            placeholder="Ej: El Despertar de la Magia"
            className={FIELD}
          />
          {titleMissing && (
            <span role="alert" className="text-xs font-semibold text-red-400">
              Completa este campo.
            </span>
          )}
        </Field>
        <CoverField image={form.image} onChange={(image) => set('image', image)} />
        <Field label="Sinopsis / Descripción">
          <textarea
            rows={4}
            value={form.description}
            onChange={(event) => set('description', event.target.value)}
            placeholder="Escribe un breve resumen de tu historia..."
            className={`${FIELD} resize-none`}
          />
        </Field>
        <div className="flex flex-col gap-2">
          <span className="text-xs font-semibold tracking-wider text-text-primary/50 uppercase">Categorías</span>
          <CategoryChips chosen={form.categories} onChange={(categories) => set('categories', categories)} />
        </div>
        <SagaField
          isSaga={form.isSaga}
          sagaName={form.sagaName}
          existingSagas={existingSagas}
          onToggle={(isSaga) => set('isSaga', isSaga)}
          onName={(sagaName) => set('sagaName', sagaName)}
        />
        <Field label="Tags (separados por coma)">
          <input
            value={form.tags}
            onChange={(event) => set('tags', event.target.value)}
            placeholder="Futurista, Cyberpunk, Acción..."
            className={FIELD}
          />
        </Field>
      </form>
    </DialogShell>
  );
}
