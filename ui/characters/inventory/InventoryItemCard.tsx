import { Sword, X } from 'lucide-react';
import type { Item } from '../../data/types';
import { cn } from '../../shared/cn';

const rarityColor = (rarity: string) =>
  rarity === 'legendario' ? 'text-amber-400' : rarity === 'épico' ? 'text-purple-400' : 'text-slate-400';

/** An owned item: its name and rarity, and a cross that gives it up. */
export function InventoryItemCard({ item, onRemove }: { item: Item; onRemove: () => void }) {
  const rarity = (item.rarity ?? '').toLowerCase();
  return (
    <div
      data-testid="inventory-item"
      className="group flex items-center gap-3 rounded-2xl border border-white/5 bg-[#14161a] p-3"
    >
      <span
        className={cn(
          'flex size-10 shrink-0 items-center justify-center rounded-xl bg-white/5 text-slate-300',
          rarity === 'legendario' && 'animate-pulse text-amber-400 shadow-[0_0_16px_rgba(245,158,11,0.35)]',
        )}
      >
        <Sword size={18} />
      </span>
      <div className="min-w-0 flex-1">
        <p className="truncate text-sm font-bold text-white">{item.name}</p>
        <p className={cn('text-[10px] font-black tracking-widest uppercase', rarityColor(rarity))}>
          {item.rarity || 'Común'}
        </p>
      </div>
      <button
        type="button"
        title="Quitar del inventario"
        aria-label={`Quitar ${item.name}`}
        onClick={onRemove}
        className="rounded-lg p-1.5 text-slate-500 opacity-0 transition-opacity group-hover:opacity-100 hover:text-red-400 focus-visible:opacity-100"
      >
        <X size={14} />
      </button>
    </div>
  );
}
