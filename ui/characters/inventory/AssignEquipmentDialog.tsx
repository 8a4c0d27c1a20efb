import { Package } from 'lucide-react';
import type { Item } from '../../data/types';
import { DialogHeading } from '../../shared/dialog/DialogParts';
import { DialogShell } from '../../shared/dialog/DialogShell';

interface AssignEquipmentDialogProps {
  isOpen: boolean;
  characterName: string;
  owned: readonly Item[];
  onPick: (item: Item) => void;
  onClose: () => void;
}

/** Picks one of the owned items for a slot. */
export function AssignEquipmentDialog({ isOpen, characterName, owned, onPick, onClose }: AssignEquipmentDialogProps) {
  return (
    <DialogShell
      isOpen={isOpen}
      onClose={onClose}
      label="Asignar Equipo"
      cardClassName="max-w-2xl"
      header={
        <DialogHeading
          icon={Package}
          tile="bg-amber-500/15 text-amber-400"
          title="Asignar Equipo"
          description={`Selecciona un objeto del inventario de ${characterName}`}
        />
      }
    >
      <div className="px-8 pt-1 pb-8">
        <div className="grid grid-cols-1 gap-3 md:grid-cols-2">
          {owned.length === 0 ? (
            <p className="py-8 text-center text-sm text-slate-500 md:col-span-2">
              No hay objetos en el inventario para asignar.
            </p>
          ) : (
            owned.map((item) => (
              <button
                key={item.id}
                type="button"
                onClick={() => onPick(item)}
                className="flex flex-col items-start gap-1 rounded-2xl border border-white/5 bg-[#14161a] p-4 text-left transition-colors hover:border-amber-500/40"
              >
                <span className="text-sm font-bold text-white">{item.name}</span>
                <span className="text-[10px] font-black tracking-widest text-amber-400 uppercase">{item.type}</span>
                <span className="w-full truncate text-xs text-slate-500 italic">
                  {item.description || 'Sin descripción'}
                </span>
              </button>
            ))
          )}
        </div>
      </div>
    </DialogShell>
  );
}
