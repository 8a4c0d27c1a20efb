// The two pieces drawn in a sheet's accent colour: the icon tile and the
// filled button (save, confirm, new record).

import type { LucideIcon } from 'lucide-react';
import type { ReactNode } from 'react';
import { cn } from '../../shared/cn';

export function AccentTile({ icon: Icon, color, size = 24 }: { icon: LucideIcon; color: string; size?: number }) {
  return (
    <span
      className="flex size-12 shrink-0 items-center justify-center rounded-2xl"
      style={{ color, backgroundColor: `${color}20` }}
    >
      <Icon size={size} />
    </span>
  );
}

interface AccentButtonProps {
  color: string;
  onClick: () => void;
  children: ReactNode;
  className?: string;
}

export function AccentButton({ color, onClick, children, className }: AccentButtonProps) {
  return (
    <button
      type="button"
      onClick={onClick}
      className={cn(
        'flex items-center gap-2 rounded-xl px-5 py-2.5 text-sm font-bold text-white transition-all hover:brightness-110',
        className,
      )}
      style={{ backgroundColor: color, boxShadow: `0 10px 15px -3px ${color}40` }}
    >
      {children}
    </button>
  );
}

/** The quiet button beside an accent button ("Cancelar"). */
export function QuietButton({ onClick, children }: { onClick: () => void; children: ReactNode }) {
  return (
    <button
      type="button"
      onClick={onClick}
      className="rounded-xl px-5 py-2.5 text-sm font-bold text-slate-400 hover:bg-white/5 hover:text-white"
    >
      {children}
    </button>
  );
}
