import { useEffect, useState, type ReactNode } from 'react';
import { runReleaseCheck } from '../notifications/releaseCheck';
import { useNotifications } from '../notifications/useNotifications';
import { Sidebar } from '../sidebar/Sidebar';
import { AppHeader } from './AppHeader';

/** The frame of every page: sidebar on the left, header and content on the right. */
export function AppLayout({ children }: { children: ReactNode }) {
  const [collapsed, setCollapsed] = useState(false);
  const { addNotification } = useNotifications();

  useEffect(() => {
    void runReleaseCheck({ addNotification });
  }, [addNotification]);

  return (
    <div className="flex min-h-screen bg-background font-sans text-text-primary">
      <Sidebar collapsed={collapsed} setCollapsed={setCollapsed} />
      <div className="flex min-w-0 flex-1 flex-col">
        <AppHeader />
        <div className="flex-1 overflow-x-hidden p-8">{children}</div>
      </div>
    </div>
  );
}
