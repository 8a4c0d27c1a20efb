import { useContext } from 'react';
import { NotificationContext } from './NotificationContext';
import type { NotificationsContextValue } from './types';

export function useNotifications(): NotificationsContextValue {
  const value = useContext(NotificationContext);
  if (!value) throw new Error('useNotifications must be used within a NotificationProvider');
  return value;
}
