import { Settings, Trash2 } from 'lucide-react';
import { CardIconButton, openingCardProps } from '../../shared/cardButton';
import type { LoadoutEntry } from '../record/metadata';
import { slotIcon } from './slotIcons';

interface LoadoutSlotProps {
  slot: LoadoutEntry;
  /** The name of the owned item in the slot, if any. */
  itemName: string | null;
  onAssign: () => void;
  onConfigure: () => void;
  onEmpty: () => void;
}

const HOVER_SHOWN = 'text-slate-500 opacity-0 group-hover:opacity-100 focus-visible:opacity-100';

/** One equipment slot: its icon and label, the item it holds or "Vacío"; a click picks an item. */
export function LoadoutSlot({ slot, itemName, onAssign, onConfigure, onEmpty }: LoadoutSlotProps) {
  const Icon = slotIcon(slot.icon);
  return (
    <div
      data-testid="loadout-slot"
      {...openingCardProps(`Slot ${slot.label}`, onAssign)}
      className="group relative flex cursor-pointer items-center gap-4 overflow-hidden rounded-2xl border border-white/5 bg-[#14161a] p-4 transition-colors hover:border-amber-500/30"
    >
      <span className="flex size-12 shrink-0 items-center justify-center rounded-xl bg-amber-500/10 text-amber-400">
        <Icon size={20} />
      </span>
      <div className="min-w-0 flex-1">
        <p className="flex items-center gap-2 text-[10px] font-black tracking-widest text-slate-400 uppercase">
          {slot.label}
          <CardIconButton
            label={`Configurar slot ${slot.label}`}
            onClick={onConfigure}
            className={`p-0 ${HOVER_SHOWN} hover:text-white`}
          >
            <Settings size={12} />
          </CardIconButton>
        </p>
        <p className={itemName ? 'truncate text-sm font-bold text-amber-300' : 'text-sm text-slate-600'}>
          {itemName ?? 'Vacío'}
        </p>
      </div>
      {itemName && (
        <CardIconButton
          label={`Vaciar slot ${slot.label}`}
          onClick={onEmpty}
          className={`relative z-10 ${HOVER_SHOWN} hover:text-red-400`}
        >
          <Trash2 size={14} />
        </CardIconButton>
      )}
      <Icon size={72} className="pointer-events-none absolute -right-3 -bottom-4 text-white/[0.03]" />
    </div>
  );
}
