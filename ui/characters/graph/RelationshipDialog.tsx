import { Link2 } from 'lucide-react';
import { CancelButton, confirmButtonClass, DialogFooter, DialogHeading } from '../../shared/dialog/DialogParts';
import { DialogShell } from '../../shared/dialog/DialogShell';
import { RelationshipForm, type RelationshipFormValue } from './RelationshipForm';

interface RelationshipDialogProps {
  isOpen: boolean;
  form: RelationshipFormValue;
  onForm: (form: RelationshipFormValue) => void;
  onCancel: () => void;
  onSave: () => void;
}

/** A new relationship proposed by a connection, or an edited one: its type and description. */
export function RelationshipDialog({ isOpen, form, onForm, onCancel, onSave }: RelationshipDialogProps) {
  return (
    <DialogShell
      isOpen={isOpen}
      onClose={onCancel}
      label="Nueva Relación"
      header={<DialogHeading icon={Link2} tile="bg-blue-500/15 text-blue-400" title="Nueva Relación" />}
      footer={
        <DialogFooter>
          <CancelButton onClick={onCancel}>Cancelar</CancelButton>
          <button type="button" onClick={onSave} data-default className={confirmButtonClass()}>
            Guardar
          </button>
        </DialogFooter>
      }
      bodyClassName="px-8 pt-1 pb-8"
    >
      <RelationshipForm
        value={form}
        onChange={onForm}
        typeLabel="Tipo de Relación"
        descriptionLabel="Descripción (Opcional)"
        descriptionPlaceholder="Ej: Hermanos separados..."
      />
    </DialogShell>
  );
}
