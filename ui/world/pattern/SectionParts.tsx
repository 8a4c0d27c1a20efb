// The parts every section's list view is made of: the header with the back
// and new-record buttons, the search field, the empty state and the card
// frame (a click opens the record, the bin deletes it).

import { ArrowLeft, Plus, Search, Trash2, type LucideIcon } from 'lucide-react';
import { createContext, useContext, useState, type ReactNode } from 'react';
import { cn } from '../../shared/cn';
import { AccentButton } from './accent';

interface SectionHeaderProps {
  title: string;
  subtitle: string;
  onBack: () => void;
  newButton: string;
  onNew: () => void;
  accent: string;
}

export function SectionHeader({ title, subtitle, onBack, newButton, onNew, accent }: SectionHeaderProps) {
  return (
    <header className="flex flex-wrap items-center justify-between gap-4">
      <div className="flex min-w-0 items-center gap-4">
        <button
          type="button"
          aria-label="Volver"
          onClick={onBack}
          className="flex size-10 shrink-0 items-center justify-center rounded-xl border border-glass-border text-text-primary/60 transition-colors hover:bg-white/5 hover:text-white"
        >
          <ArrowLeft size={18} />
        </button>
        <div className="min-w-0">
          <h2 className="font-display text-3xl font-bold text-white">{title}</h2>
          <p className="text-sm text-text-primary/50">{subtitle}</p>
        </div>
      </div>
      <AccentButton color={accent} onClick={onNew} className="py-3">
        <Plus size={18} />
        {newButton}
      </AccentButton>
    </header>
  );
}

export function SectionSearch({
  value,
  onChange,
  placeholder,
}: {
  value: string;
  onChange: (text: string) => void;
  placeholder: string;
}) {
  return (
    <label className="relative flex min-w-[14rem] flex-1 items-center">
      <Search size={16} className="pointer-events-none absolute left-4 text-text-primary/40" />
      <input
        type="search"
        value={value}
        placeholder={placeholder}
        aria-label={placeholder}
        onChange={(event) => onChange(event.target.value)}
        className="w-full rounded-2xl border border-glass-border bg-surface-low/40 py-3 pr-4 pl-11 text-sm text-white outline-none placeholder:text-text-primary/30 focus:border-brand"
      />
    </label>
  );
}

export function SectionEmpty({ icon: Icon, text }: { icon: LucideIcon; text: string }) {
  return (
    <div className="flex flex-col items-center gap-4 rounded-3xl border border-dashed border-glass-border py-16 text-text-primary/40">
      <Icon size={40} />
      <p className="text-sm">{text}</p>
    </div>
  );
}

/**
 * How the card of a grid cell enters: after this many seconds, or not at all
 * (null: it was shown before). Without a cell the card's index decides.
 */
export const CardEntrance = createContext<number | null | undefined>(undefined);

interface EntryCardProps {
  /** The record's name, for the card's accessible label. */
  label: string;
  index: number;
  onOpen: () => void;
  onDelete: () => void;
  className?: string;
  children: ReactNode;
}

/** A card of a section's grid: it fades and grows in, lifts on hover; its bin deletes without opening. */
export function EntryCard({ label, index, onOpen, onDelete, className, children }: EntryCardProps) {
  const given = useContext(CardEntrance);
  // Taken once: a card that re-renders while entering is not started again.
  const [entrance] = useState(given === undefined ? Math.min(index, 12) * 0.03 : given);
  return (
    <article
      data-testid="entry-card"
      aria-label={label}
      onClick={onOpen}
      style={entrance === null ? undefined : { animationDelay: `${entrance}s` }}
      className={cn(
        'group glass glass-hover entry-card relative flex cursor-pointer flex-col overflow-hidden rounded-3xl',
        entrance !== null && 'entry-card-enter',
        className,
      )}
    >
      {children}
      <button
        type="button"
        aria-label="Eliminar"
        title="Eliminar"
        onClick={(event) => {
          event.stopPropagation();
          onDelete();
        }}
        className="absolute right-3 bottom-3 rounded-xl p-2 text-text-primary/40 opacity-0 transition-all group-hover:opacity-100 hover:bg-red-500/15 hover:text-red-400 focus-visible:opacity-100"
      >
        <Trash2 size={16} />
      </button>
    </article>
  );
}
