import { Trash2, type LucideIcon } from 'lucide-react';
import { useState, type ReactNode } from 'react';
import { SheetCard } from '../../../sheets';
import { QuickPromptDialog } from '../../pattern/QuickPromptDialog';
import type { QuickListText } from './fieldTexts';

interface QuickListCardProps<T> {
  text: QuickListText;
  icon: LucideIcon;
  /** The sheet's theme colour (#rrggbb). */
  color: string;
  items: readonly T[];
  /** Receives a non-empty answer of the dialog. */
  onAdd: (answer: string) => void;
  onRemove: (index: number) => void;
  /** The entry beside its remove button (a text, or fields edited in place). */
  renderItem: (item: T, index: number) => ReactNode;
  /** Further content under the list. */
  children?: ReactNode;
}

/** A card whose list grows through a one-line dialog; each entry has a remove button. */
export function QuickListCard<T>({
  text,
  icon,
  color,
  items,
  onAdd,
  onRemove,
  renderItem,
  children,
}: QuickListCardProps<T>) {
  const [asking, setAsking] = useState(false);
  return (
    <SheetCard
      icon={icon}
      title={text.card}
      iconColor="text-slate-400"
      headerAction={
        <button
          type="button"
          onClick={() => setAsking(true)}
          style={{ color }}
          className="rounded-lg bg-white/5 px-3 py-1.5 text-[10px] font-black tracking-wider transition-colors hover:bg-white/10"
        >
          {text.addLabel ?? '[+] Añadir'}
        </button>
      }
    >
      <ul aria-label={text.card} className="flex flex-col gap-2">
        {items.map((item, index) => (
          <li
            key={index}
            className="group flex items-start gap-3 rounded-2xl border border-[#2b303b] bg-[#1f232b]/60 px-4 py-3"
          >
            <div className="min-w-0 flex-1">{renderItem(item, index)}</div>
            <button
              type="button"
              aria-label="Quitar"
              onClick={() => onRemove(index)}
              className="shrink-0 rounded-lg p-1 text-slate-600 transition-colors hover:bg-red-500/10 hover:text-red-400"
            >
              <Trash2 size={14} />
            </button>
          </li>
        ))}
      </ul>
      {items.length === 0 && text.emptyText && <p className="text-xs text-slate-600 italic">{text.emptyText}</p>}
      {children}
      <QuickPromptDialog
        isOpen={asking}
        onClose={() => setAsking(false)}
        title={text.title}
        description={text.description}
        placeholder={text.placeholder}
        icon={icon}
        color={color}
        onConfirm={(answer) => {
          if (answer.trim() !== '') onAdd(answer);
        }}
      />
    </SheetCard>
  );
}
