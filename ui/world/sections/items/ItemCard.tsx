import { Box, Zap } from 'lucide-react';
import { EntryCard } from '../../pattern';
import { LocalImage } from '../../../shared/images/LocalImage';
import { cn } from '../../../shared/cn';
import type { Item } from '../../../data/types';
import { rarityStyle } from './itemMetadata';

interface ItemCardProps {
  item: Item;
  onEdit: (item: Item) => void;
  onDelete: (id: number) => void;
  parentName: string;
  index?: number;
}

/** The stored rarity as a chip; an empty or unknown one is styled as "Común". */
export function RarityChip({ rarity, className }: { rarity: string | null | undefined; className?: string }) {
  return (
    <span
      className={cn(
        'rounded-full border px-2.5 py-0.5 text-[10px] font-black tracking-wider uppercase',
        rarityStyle(rarity),
        className,
      )}
    >
      {rarity || 'Común'}
    </span>
  );
}

export function ItemCard({ item, onEdit, onDelete, parentName, index = 0 }: ItemCardProps) {
  return (
    <EntryCard label={item.name} index={index} onOpen={() => onEdit(item)} onDelete={() => onDelete(item.id)}>
      <div className="relative flex aspect-square items-center justify-center overflow-hidden bg-[#14161a]">
        {item.image ? (
          <LocalImage src={item.image} alt="" className="size-full object-cover" />
        ) : (
          <Box size={48} className="text-slate-700" />
        )}
        <RarityChip rarity={item.rarity} className="absolute top-3 right-3 backdrop-blur" />
        {item.type && (
          <span className="absolute top-3 left-3 rounded-full bg-black/60 px-2.5 py-0.5 text-[10px] font-bold text-slate-300 backdrop-blur">
            {item.type}
          </span>
        )}
      </div>
      <div className="flex flex-1 flex-col gap-2 p-5">
        <h3 className="truncate font-display text-lg font-bold text-white">{item.name}</h3>
        {parentName && <p className="truncate text-xs text-amber-300/80">Pertenece a: {parentName}</p>}
        <p className="line-clamp-2 text-sm text-text-primary/60">
          {item.description || 'Sin descripción registrada...'}
        </p>
        <footer className="mt-auto flex items-center gap-2 pt-3 text-[10px] font-black tracking-widest text-text-primary/40 uppercase">
          <Zap size={12} className="text-amber-400" /> Propiedades
        </footer>
      </div>
    </EntryCard>
  );
}
