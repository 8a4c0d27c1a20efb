import type { LucideIcon } from 'lucide-react';
import type { ReactNode } from 'react';
import { cn } from '../shared/cn';
import { SHEET_CARD } from './look';

interface SheetCardProps {
  icon?: LucideIcon;
  title?: ReactNode;
  iconColor?: string;
  children?: ReactNode;
  headerAction?: ReactNode;
  className?: string;
  noPadding?: boolean;
}

/** A titled card of a sheet. */
export function SheetCard({
  icon: Icon,
  title,
  iconColor = 'text-white',
  children,
  headerAction,
  className,
  noPadding = false,
}: SheetCardProps) {
  return (
    <section className={cn(SHEET_CARD, !noPadding && 'p-8', className)}>
      {!noPadding && (title || Icon || headerAction) && (
        <header className="mb-6 flex items-center gap-3 border-b border-white/5 pb-4">
          {Icon && <Icon size={16} className={iconColor} />}
          <h3 className="flex-1 text-[10px] font-black tracking-[0.2em] text-slate-300 uppercase">{title}</h3>
          {headerAction}
        </header>
      )}
      {children}
    </section>
  );
}
