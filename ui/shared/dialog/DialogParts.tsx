import type { LucideIcon } from 'lucide-react';
import type { ReactNode } from 'react';
import { cn } from '../cn';

interface DialogHeadingProps {
  icon: LucideIcon;
  /** Colours of the icon tile. */
  tile: string;
  title: string;
  /** Small upper-case line under the title. */
  subtitle?: ReactNode;
  /** Plain explanatory text under the title. */
  description?: ReactNode;
  /** Room around it; by default that of a dialog's header above a body. */
  className?: string;
}

/** Icon tile, title in the display font and a small line under it: the header of a dialog. */
export function DialogHeading({
  icon: Icon,
  tile,
  title,
  subtitle,
  description,
  className = 'px-8 pt-8 pb-5',
}: DialogHeadingProps) {
  return (
    <div className={cn('flex items-center gap-4 pr-16', className)}>
      <div className={cn('flex size-12 shrink-0 items-center justify-center rounded-2xl', tile)}>
        <Icon size={22} />
      </div>
      <div className="min-w-0">
        <h2 className="font-display text-xl font-bold text-white">{title}</h2>
        {subtitle && <p className="text-xs tracking-wider text-text-primary/40 uppercase">{subtitle}</p>}
        {description && <p className="mt-1 text-sm text-text-primary/50">{description}</p>}
      </div>
    </div>
  );
}

/** The row of buttons at the foot of a dialog card. */
export function DialogFooter({ children }: { children: ReactNode }) {
  return (
    <div className="flex shrink-0 justify-end gap-3 border-t border-glass-border bg-white/[0.02] px-8 py-5">
      {children}
    </div>
  );
}

/** "Cancelar"; as the default of a destructive confirmation it takes the first focus and Enter. */
export function CancelButton({
  onClick,
  isDefault = false,
  children,
}: {
  onClick: () => void;
  isDefault?: boolean;
  children: ReactNode;
}) {
  return (
    <button
      type="button"
      onClick={onClick}
      data-default={isDefault || undefined}
      className="rounded-xl px-5 py-2.5 text-sm font-semibold text-text-primary/60 transition-colors hover:bg-white/5 hover:text-white"
    >
      {children}
    </button>
  );
}

/** Primary button classes; the colour defaults to the brand fill. */
export function confirmButtonClass(colour = 'bg-brand shadow-brand/20 hover:brightness-110'): string {
  return cn(
    'flex items-center gap-2 rounded-xl px-5 py-2.5 text-sm font-bold text-white shadow-lg transition-all disabled:opacity-50',
    colour,
  );
}
