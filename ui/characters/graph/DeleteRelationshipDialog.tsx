import { Trash2 } from 'lucide-react';
import { CancelButton, confirmButtonClass, DialogFooter, DialogHeading } from '../../shared/dialog/DialogParts';
import { DialogShell } from '../../shared/dialog/DialogShell';

interface DeleteRelationshipDialogProps {
  /** The type of the relationship awaiting deletion; null while none is. */
  type: string | null;
  onCancel: () => void;
  onConfirm: () => void;
}

export function DeleteRelationshipDialog({ type, onCancel, onConfirm }: DeleteRelationshipDialogProps) {
  const what = type ? `"${type}"` : 'esta relación';
  return (
    <DialogShell
      isOpen={type !== null}
      onClose={onCancel}
      label="¿Eliminar Relación?"
      header={
        <DialogHeading
          icon={Trash2}
          tile="bg-red-500/15 text-red-400"
          title="¿Eliminar Relación?"
          description={`Se borrará de forma permanente el vínculo de ${what}.`}
          className="p-8"
        />
      }
      footer={
        <DialogFooter>
          <CancelButton onClick={onCancel} isDefault>
            Cancelar
          </CancelButton>
          <button type="button" onClick={onConfirm} className={confirmButtonClass('bg-red-500 shadow-red-500/20')}>
            Si, Borrar
          </button>
        </DialogFooter>
      }
    >
      {null}
    </DialogShell>
  );
}
