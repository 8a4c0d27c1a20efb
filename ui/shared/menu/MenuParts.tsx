import { Archive, ArchiveRestore, Trash2, type LucideIcon } from 'lucide-react';
import { useLayoutEffect, useRef, useState, type CSSProperties, type MouseEvent, type ReactNode } from 'react';
import { cn } from '../cn';

interface MenuPanelProps {
  children: ReactNode;
  className?: string;
  onClick?: (event: MouseEvent) => void;
}

const MARGIN = 8;

/** The top edge of what the panel can be seen in: the window's, or a lower one of an ancestor that clips it. */
function visibleTop(panel: HTMLElement): number {
  let top = 0;
  for (let box = panel.parentElement; box; box = box.parentElement) {
    if (getComputedStyle(box).overflowY !== 'visible') top = Math.max(top, box.getBoundingClientRect().top);
  }
  return top;
}

/**
 * Where the panel goes so that it stays inside the window: above its button
 * when there is no room below and it would be seen whole there (a card that
 * clips its content keeps the panel below), aligned to the button's left edge
 * when it would leave the window on the left.
 */
function placement(panel: HTMLElement): CSSProperties {
  const rect = panel.getBoundingClientRect();
  const anchor = panel.parentElement?.getBoundingClientRect();
  const style: CSSProperties = {};
  if (rect.bottom > innerHeight - MARGIN && anchor && anchor.top - rect.height - MARGIN >= visibleTop(panel)) {
    Object.assign(style, { top: 'auto', bottom: '100%', marginTop: 0, marginBottom: MARGIN });
  }
  if (rect.left < MARGIN) Object.assign(style, { left: 0, right: 'auto' });
  return style;
}

/** The floating panel of a dropdown menu, under the right edge of its button (or where it fits). */
export function MenuPanel({ children, className, onClick }: MenuPanelProps) {
  const panel = useRef<HTMLDivElement>(null);
  const [style, setStyle] = useState<CSSProperties>({});
  useLayoutEffect(() => {
    if (panel.current) setStyle(placement(panel.current));
  }, []);
  return (
    <div
      ref={panel}
      role="menu"
      style={style}
      onClick={onClick}
      className={cn(
        'frosted absolute top-full right-0 z-30 mt-2 w-48 rounded-xl border border-glass-border bg-background/95 p-1.5 shadow-2xl backdrop-blur-xl',
        className,
      )}
    >
      {children}
    </div>
  );
}

interface MenuItemProps {
  icon: LucideIcon;
  label: string;
  /** A smaller line under the label. */
  hint?: string;
  danger?: boolean;
  onClick: () => void;
}

export function MenuItem({ icon: Icon, label, hint, danger, onClick }: MenuItemProps) {
  return (
    <button
      type="button"
      role="menuitem"
      aria-label={label}
      onClick={onClick}
      className={cn(
        'flex w-full items-start gap-3 rounded-lg px-3 py-2 text-left text-sm transition-colors',
        danger ? 'text-red-400 hover:bg-red-500/10' : 'text-text-primary/80 hover:bg-white/5 hover:text-white',
      )}
    >
      <Icon size={16} className="mt-0.5 shrink-0" />
      <span>
        <span className={cn('block', hint && 'font-semibold')}>{label}</span>
        {hint ? <span className="block text-xs opacity-50">{hint}</span> : null}
      </span>
    </button>
  );
}

interface ArchiveDeleteItemsProps {
  archived: boolean;
  onToggleArchive: () => void;
  onDelete: () => void;
  /** Entries between the two. */
  children?: ReactNode;
}

/** "Archivar" (or "Desarchivar") and "Eliminar", the entries of a novel's and a chapter's menu. */
export function ArchiveDeleteItems({ archived, onToggleArchive, onDelete, children }: ArchiveDeleteItemsProps) {
  return (
    <>
      <MenuItem
        icon={archived ? ArchiveRestore : Archive}
        label={archived ? 'Desarchivar' : 'Archivar'}
        onClick={onToggleArchive}
      />
      {children}
      <MenuItem icon={Trash2} label="Eliminar" danger onClick={onDelete} />
    </>
  );
}
