import { X } from 'lucide-react';
import { m } from 'motion/react';
import { cn } from '../../shared/cn';
import { NOTIFICATION_LOOK } from './look';
import { clockTime } from '../../shared/formats';
import type { AppNotification } from './types';

interface NotificationCardProps {
  notification: AppNotification;
  onRead: (id: string) => void;
  onRemove: (id: string) => void;
}

/** One notice of the panel: a click marks it read; the action and the x do not. */
export function NotificationCard({ notification, onRead, onRemove }: NotificationCardProps) {
  const { id, title, message, type, action, timestamp, read } = notification;
  const look = NOTIFICATION_LOOK[type];
  const Icon = look.icon;
  return (
    <m.div
      layout
      initial={{ opacity: 0, x: -10 }}
      animate={{ opacity: 1, x: 0 }}
      exit={{ opacity: 0, x: -10 }}
      onClick={() => onRead(id)}
      data-testid="notification-card"
      className={cn(
        'group relative flex cursor-pointer gap-3 overflow-hidden rounded-2xl p-3 transition-colors',
        read ? 'bg-transparent opacity-60 hover:bg-white/5' : 'bg-white/5 hover:bg-white/10',
      )}
    >
      {!read && <span className={cn('absolute inset-y-0 left-0 w-1', look.bar)} />}
      <div className={cn('flex size-9 shrink-0 items-center justify-center rounded-xl', look.tile)}>
        <Icon size={16} />
      </div>
      <div className="min-w-0 flex-1 pr-4">
        <div className="flex items-baseline justify-between gap-2">
          <p className={cn('text-sm leading-snug font-semibold', read ? 'text-text-primary/60' : 'text-white')}>
            {title}
          </p>
          <span className="shrink-0 text-[10px] text-text-primary/40">{clockTime(timestamp)}</span>
        </div>
        <p className="mt-0.5 line-clamp-2 text-xs leading-relaxed text-text-primary/60">{message}</p>
        {action && (
          <button
            type="button"
            onClick={(event) => {
              event.stopPropagation();
              action.onClick();
            }}
            className="mt-2 text-xs font-semibold text-brand hover:underline"
          >
            {`${action.label} →`}
          </button>
        )}
      </div>
      <button
        type="button"
        aria-label="Eliminar notificación"
        onClick={(event) => {
          event.stopPropagation();
          onRemove(id);
        }}
        className="absolute top-2 right-2 rounded-md p-1 text-text-primary/40 opacity-0 transition-opacity group-hover:opacity-100 hover:text-white"
      >
        <X size={12} />
      </button>
    </m.div>
  );
}
