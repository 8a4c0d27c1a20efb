import { useCallback, useMemo, useState, type ReactNode } from 'react';
import { NotificationContext } from './NotificationContext';
import type { AppNotification, NewNotification } from './types';
import { patchById } from '../../shared/lists';

function newId(): string {
  return Math.random().toString(36).slice(2, 11);
}

/** Keeps the notices of this page load in memory; nothing is stored. */
export function NotificationProvider({ children }: { children: ReactNode }) {
  const [notifications, setNotifications] = useState<AppNotification[]>([]);

  const addNotification = useCallback((notification: NewNotification) => {
    const added: AppNotification = { ...notification, id: newId(), timestamp: new Date(), read: false };
    setNotifications((list) => [added, ...list]);
  }, []);

  const markAsRead = useCallback((id: string) => {
    setNotifications((list) => patchById(list, id, { read: true }));
  }, []);

  const markAllAsRead = useCallback(() => {
    setNotifications((list) => list.map((n) => ({ ...n, read: true })));
  }, []);

  const removeNotification = useCallback((id: string) => {
    setNotifications((list) => list.filter((n) => n.id !== id));
  }, []);

  const clearAll = useCallback(() => setNotifications([]), []);

  const value = useMemo(
    () => ({
      notifications,
      unreadCount: notifications.filter((n) => !n.read).length,
      addNotification,
      markAsRead,
      markAllAsRead,
      removeNotification,
      clearAll,
    }),
    [notifications, addNotification, markAsRead, markAllAsRead, removeNotification, clearAll],
  );
  return <NotificationContext.Provider value={value}>{children}</NotificationContext.Provider>;
}
