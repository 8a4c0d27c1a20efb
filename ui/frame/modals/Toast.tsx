import { CircleAlert, CircleCheck, CircleX, Info, type LucideIcon } from 'lucide-react';
import { m } from 'motion/react';
import { useEffect, useRef } from 'react';
import { cn } from '../../shared/cn';
import type { ToastType } from './types';

const LOOK: Record<ToastType, { card: string; tile: string; icon: LucideIcon }> = {
  success: {
    card: 'bg-[#051a10]/80 border-emerald-500/40 text-emerald-400',
    tile: 'bg-emerald-500/15',
    icon: CircleCheck,
  },
  error: { card: 'bg-[#1a0505]/80 border-red-500/40 text-red-400', tile: 'bg-red-500/15', icon: CircleX },
  warning: { card: 'bg-[#1a1205]/80 border-amber-500/40 text-amber-400', tile: 'bg-amber-500/15', icon: CircleAlert },
  info: { card: 'bg-[#0f1115]/80 border-blue-500/40 text-blue-400', tile: 'bg-blue-500/15', icon: Info },
};

interface ToastProps {
  id: string;
  message: string;
  type: ToastType;
  onClose: (id: string) => void;
  duration?: number;
}

/** One card of the toast stack; it removes itself when its duration has passed. */
export function Toast({ id, message, type, onClose, duration = 3000 }: ToastProps) {
  const close = useRef(onClose);
  close.current = onClose;
  useEffect(() => {
    const timer = setTimeout(() => close.current(id), duration);
    return () => clearTimeout(timer);
  }, [id, duration]);

  const look = LOOK[type];
  const Icon = look.icon;
  return (
    <m.div
      layout
      role="status"
      initial={{ opacity: 0, y: -20, scale: 0.9 }}
      animate={{ opacity: 1, y: 0, scale: 1 }}
      exit={{ opacity: 0, y: -20, scale: 0.9 }}
      className={cn(
        'pointer-events-auto flex min-w-[300px] items-center gap-3 rounded-2xl border px-4 py-3 shadow-2xl backdrop-blur-xl',
        look.card,
      )}
    >
      <span className={cn('flex size-8 shrink-0 items-center justify-center rounded-xl', look.tile)}>
        <Icon size={18} />
      </span>
      <p className="text-sm font-bold">{message}</p>
    </m.div>
  );
}
