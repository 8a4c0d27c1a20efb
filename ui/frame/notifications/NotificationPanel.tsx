import { Bell, CheckCheck, Trash2 } from 'lucide-react';
import { AnimatePresence, m } from 'motion/react';
import type { ReactNode } from 'react';
import { cn } from '../../shared/cn';
import { NotificationCard } from './NotificationCard';
import { useNotifications } from './useNotifications';

interface HeaderButtonProps {
  title: string;
  hover: string;
  onClick: () => void;
  children: ReactNode;
}

function HeaderButton({ title, hover, onClick, children }: HeaderButtonProps) {
  return (
    <button
      type="button"
      title={title}
      onClick={onClick}
      className={cn('rounded-lg p-2 text-text-primary/50 transition-colors hover:bg-white/5', hover)}
    >
      {children}
    </button>
  );
}

/** The bell's drop-down list of notices. */
export function NotificationPanel() {
  const { notifications, unreadCount, markAsRead, markAllAsRead, removeNotification, clearAll } = useNotifications();
  return (
    <m.div
      role="dialog"
      aria-label="Notificaciones"
      initial={{ opacity: 0, y: -10, scale: 0.95 }}
      animate={{ opacity: 1, y: 0, scale: 1 }}
      exit={{ opacity: 0, y: -10, scale: 0.95 }}
      transition={{ duration: 0.2 }}
      className="frosted absolute top-full right-0 z-100 mt-4 flex max-h-[500px] w-80 flex-col overflow-hidden rounded-[2rem] border border-glass-border bg-[#0f1115]/95 shadow-2xl backdrop-blur-xl"
    >
      <div className="flex items-center justify-between border-b border-glass-border px-5 py-4">
        <div>
          <h3 className="font-display text-base font-bold text-white">Notificaciones</h3>
          <p className="text-[10px] tracking-wider text-text-primary/40 uppercase">Quillmere Center</p>
        </div>
        <div className="flex items-center gap-1">
          {unreadCount > 0 && (
            <HeaderButton title="Marcar todo como leído" hover="hover:text-brand" onClick={markAllAsRead}>
              <CheckCheck size={16} />
            </HeaderButton>
          )}
          <HeaderButton title="Limpiar todo" hover="hover:text-rose-400" onClick={clearAll}>
            <Trash2 size={16} />
          </HeaderButton>
        </div>
      </div>
      <div className="max-h-[350px] overflow-y-auto p-3 [&::-webkit-scrollbar]:w-1">
        {notifications.length === 0 ? (
          <div className="flex flex-col items-center px-4 py-10 text-center">
            <Bell size={32} className="mb-3 text-text-primary/10" />
            <p className="text-sm font-semibold text-text-primary/60">No hay novedades</p>
            <p className="mt-1 text-xs text-text-primary/30">Te avisaremos cuando suceda algo importante.</p>
          </div>
        ) : (
          <div className="flex flex-col gap-2">
            <AnimatePresence initial={false}>
              {notifications.map((notification) => (
                <NotificationCard
                  key={notification.id}
                  notification={notification}
                  onRead={markAsRead}
                  onRemove={removeNotification}
                />
              ))}
            </AnimatePresence>
          </div>
        )}
      </div>
      <div className="border-t border-glass-border py-2 text-center text-[9px] tracking-[0.3em] text-text-primary/30 uppercase">
        Quillmuse
      </div>
    </m.div>
  );
}
