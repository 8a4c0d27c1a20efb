import { Bell } from 'lucide-react';
import { AnimatePresence, m } from 'motion/react';
import { useEffect, useRef, useState } from 'react';
import { useEscape } from '../../shared/useEscape';
import { cn } from '../../shared/cn';
import { unreadDotClass } from './look';
import { NotificationPanel } from './NotificationPanel';
import { useNotifications } from './useNotifications';

const SWING = {
  rotate: [0, 15, -10, 5, -5, 0],
  transition: { duration: 1, ease: 'easeInOut' as const, times: [0, 0.2, 0.4, 0.6, 0.8, 1] },
};

/** The header's bell: a dot for unread notices and a panel that a press outside closes. */
export function NotificationBell() {
  const { notifications } = useNotifications();
  const [open, setOpen] = useState(false);
  const [hovered, setHovered] = useState(false);
  const area = useRef<HTMLDivElement>(null);
  const dot = unreadDotClass(notifications);

  useEffect(() => {
    if (!open) return;
    const closeOutside = (event: MouseEvent) => {
      if (area.current && !area.current.contains(event.target as Node)) setOpen(false);
    };
    document.addEventListener('mousedown', closeOutside);
    return () => document.removeEventListener('mousedown', closeOutside);
  }, [open]);
  useEscape(() => setOpen(false), open);

  return (
    <div ref={area} className="relative">
      <button
        type="button"
        aria-label="Notificaciones"
        aria-expanded={open}
        onClick={() => setOpen((was) => !was)}
        onMouseEnter={() => setHovered(true)}
        onMouseLeave={() => setHovered(false)}
        className={cn(
          'relative flex size-11 items-center justify-center rounded-xl border transition-colors',
          open
            ? 'border-brand bg-brand text-white'
            : 'border-glass-border bg-surface-low/50 text-text-primary/70 hover:text-white',
        )}
      >
        <m.span animate={hovered && !open ? SWING : { rotate: 0 }} className="flex">
          <Bell size={20} />
        </m.span>
        {dot && (
          <span
            data-testid="unread-dot"
            className={cn('absolute -top-1 -right-1 size-2.5 rounded-full ring-2 ring-background', dot)}
          />
        )}
      </button>
      <AnimatePresence>{open && <NotificationPanel />}</AnimatePresence>
    </div>
  );
}
