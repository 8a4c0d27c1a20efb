export type NotificationType = 'info' | 'success' | 'warning' | 'error';

export interface NotificationAction {
  label: string;
  onClick: () => void;
}

export interface AppNotification {
  id: string;
  title: string;
  message: string;
  type: NotificationType;
  action?: NotificationAction;
  timestamp: Date;
  read: boolean;
}

export type NewNotification = Pick<AppNotification, 'title' | 'message' | 'type' | 'action'>;

export interface NotificationsContextValue {
  /** Newest first. */
  notifications: AppNotification[];
  unreadCount: number;
  addNotification: (notification: NewNotification) => void;
  markAsRead: (id: string) => void;
  markAllAsRead: () => void;
  removeNotification: (id: string) => void;
  clearAll: () => void;
}
