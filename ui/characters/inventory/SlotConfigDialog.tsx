import { Settings, Trash2 } from 'lucide-react';
import { cn } from '../../shared/cn';
import { confirmButtonClass, DialogFooter, DialogHeading } from '../../shared/dialog/DialogParts';
import { DialogShell } from '../../shared/dialog/DialogShell';
import type { LoadoutEntry } from '../record/metadata';
import { SLOT_ICONS } from './slotIcons';

interface SlotConfigDialogProps {
  slot: LoadoutEntry | null;
  onChange: (slot: LoadoutEntry) => void;
  onRemove: () => void;
  onClose: () => void;
}

/** Renames a slot, picks its icon, or removes it; every change applies at once. */
export function SlotConfigDialog({ slot, onChange, onRemove, onClose }: SlotConfigDialogProps) {
  return (
    <DialogShell
      isOpen={slot !== null}
      onClose={onClose}
      label="Configurar Slot"
      cardClassName="max-w-lg"
      header={<DialogHeading icon={Settings} tile="bg-amber-500/15 text-amber-400" title="Configurar Slot" />}
      footer={
        <DialogFooter>
          <button
            type="button"
            onClick={onRemove}
            className="mr-auto flex items-center gap-2 rounded-xl px-4 py-2.5 text-sm font-bold text-red-400 hover:bg-red-500/10"
          >
            <Trash2 size={14} /> Eliminar Slot
          </button>
          <button
            type="button"
            onClick={onClose}
            data-default
            className={confirmButtonClass('bg-amber-600 shadow-amber-600/20')}
          >
            Finalizar
          </button>
        </DialogFooter>
      }
    >
      {slot && (
        <div className="flex flex-col gap-6 px-8 pt-1 pb-8">
          <label className="flex flex-col gap-2">
            <span className="text-[10px] font-black tracking-[0.2em] text-slate-500 uppercase">Etiqueta del Slot</span>
            <input
              value={slot.label}
              onChange={(event) => onChange({ ...slot, label: event.target.value })}
              className="rounded-xl border border-white/10 bg-[#0f1114] px-4 py-2.5 text-sm font-bold text-white uppercase outline-none focus:border-amber-500/50"
            />
          </label>
          <div className="flex flex-col gap-2">
            <span className="text-[10px] font-black tracking-[0.2em] text-slate-500 uppercase">Icono del Slot</span>
            <div className="grid grid-cols-4 gap-2">
              {Object.entries(SLOT_ICONS).map(([key, Icon]) => (
                <button
                  key={key}
                  type="button"
                  title={key}
                  aria-label={`Icono ${key}`}
                  aria-pressed={slot.icon === key}
                  onClick={() => onChange({ ...slot, icon: key })}
                  className={cn(
                    'flex items-center justify-center rounded-xl border p-3 transition-colors',
                    slot.icon === key
                      ? 'border-amber-500/50 bg-amber-500/15 text-amber-400'
                      : 'border-white/5 text-slate-400 hover:text-white',
                  )}
                >
                  <Icon size={18} />
                </button>
              ))}
            </div>
          </div>
        </div>
      )}
    </DialogShell>
  );
}
