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

/** Asks before an action; confirm runs it (without waiting for it) and closes, everything else only closes. */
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
  return (
    <DialogShell isOpen={isOpen} onClose={onClose} label={title} layer="z-110">
      <div className="p-8">
        <DialogHeading icon={look.icon} tile={look.tile} title={title} subtitle="Confirmación Requerida" />
        <p className="mt-6 text-sm leading-relaxed text-text-primary/70">{message}</p>
      </div>
      <DialogFooter>
        <CancelButton onClick={onClose}>{cancelText}</CancelButton>
        <button
          type="button"
          onClick={() => {
            onConfirm();
            onClose();
          }}
          data-primary
          className={confirmButtonClass(look.button)}
        >
          {confirmText}
        </button>
      </DialogFooter>
    </DialogShell>
  );
}
