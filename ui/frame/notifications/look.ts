import { CircleAlert, CircleCheck, Info, TriangleAlert, type LucideIcon } from 'lucide-react';
import type { AppNotification, NotificationType } from './types';

interface TypeLook {
  icon: LucideIcon;
  /** Icon tile: tinted fill and coloured icon. */
  tile: string;
  /** Left bar of an unread card. */
  bar: string;
}

export const NOTIFICATION_LOOK: Record<NotificationType, TypeLook> = {
  info: { icon: Info, tile: 'bg-blue-500/15 text-blue-400', bar: 'bg-blue-500' },
  warning: { icon: TriangleAlert, tile: 'bg-amber-500/15 text-amber-400', bar: 'bg-amber-500' },
  success: { icon: CircleCheck, tile: 'bg-emerald-500/15 text-emerald-400', bar: 'bg-emerald-500' },
  error: { icon: CircleAlert, tile: 'bg-rose-500/15 text-rose-400', bar: 'bg-rose-500' },
};

/** Colour class of the bell's dot: the most severe unread type (rose, amber, else blue); null when all are read. */
export function unreadDotClass(notifications: readonly AppNotification[]): string | null {
  const unread = notifications.filter((n) => !n.read);
  if (unread.length === 0) return null;
  if (unread.some((n) => n.type === 'error')) return 'bg-rose-500';
  if (unread.some((n) => n.type === 'warning')) return 'bg-amber-500';
  return 'bg-blue-500';
}
