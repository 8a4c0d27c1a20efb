import { createContext } from 'react';
import type { NotificationsContextValue } from './types';

export const NotificationContext = createContext<NotificationsContextValue | null>(null);
