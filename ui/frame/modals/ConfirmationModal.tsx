import { Archive, Check, Trash2, TriangleAlert, type LucideIcon } from 'lucide-react';
import { CancelButton, confirmButtonClass, DialogFooter, DialogHeading } from '../../shared/dialog/DialogParts';
import { DialogShell } from '../../shared/dialog/DialogShell';
import type { ConfirmationType } from './types';

const LOOK: Record<string, { icon: LucideIcon; tile: string; button: string }> = {
  danger: { icon: Trash2, tile: 'bg-red-500/15 text-red-400', button: 'bg-red-500 shadow-red-500/20 hover:bg-red-600' },
  warning: {
    icon: TriangleAlert,
    tile: 'bg-amber-500/15 text-amber-400',
    button: 'bg-amber-500 hover:bg-amber-600 shadow-amber-500/20',
  },
  success: {
    icon: Check,
    tile: 'bg-emerald-500/15 text-emerald-400',
    button: 'bg-emerald-500 hover:bg-emerald-600 shadow-emerald-500/20',
  },
};
const OTHER = {
  icon: Archive,
  tile: 'bg-brand/15 text-brand',
  button: 'bg-brand hover:brightness-110 shadow-brand/20',
};

interface ConfirmationModalProps {
  isOpen: boolean;
  onClose: () => void;
  onConfirm: () => void;
  title: string;
  message: string;
  confirmText?: string;
  cancelText?: string;
  type?: ConfirmationType;
}

// Confirmations of these types undo or overwrite something: Enter (and the first focus) takes "Cancelar".
const DESTRUCTIVE: ReadonlySet<string> = new Set(['danger', 'warning']);

/**
 * Asks before an action; confirm runs it (without waiting for it) and closes, everything else only
 * closes. Enter confirms, except for a destructive action, where it cancels.
 */
export function ConfirmationModal({
  isOpen,
  onClose,
  onConfirm,
  title,
  message,
  confirmText = 'Confirmar',
  cancelText = 'Cancelar',
  type = 'danger',
}: ConfirmationModalProps) {
  const look = LOOK[type] ?? OTHER;
  const destructive = DESTRUCTIVE.has(type);
  return (
    <DialogShell
      isOpen={isOpen}
      onClose={onClose}
      label={title}
      header={<DialogHeading icon={look.icon} tile={look.tile} title={title} subtitle="Confirmación Requerida" />}
      footer={
        <DialogFooter>
          <CancelButton onClick={onClose} isDefault={destructive}>
            {cancelText}
          </CancelButton>
          <button
            type="button"
            onClick={() => {
              onConfirm();
              onClose();
            }}
            data-default={destructive ? undefined : true}
            className={confirmButtonClass(look.button)}
          >
            {confirmText}
          </button>
        </DialogFooter>
      }
    >
      <p className="px-8 pt-1 pb-8 text-sm leading-relaxed text-text-primary/70">{message}</p>
    </DialogShell>
  );
}
