import { useState } from 'react';

export type SidebarTab = 'meta' | 'ai' | 'lexicon';

/** Writing-session state that the workspace page keeps, so it lasts from one session to the next. */
export interface SessionLayout {
  zenMode: boolean;
  setZenMode: (on: boolean) => void;
  sidebarShown: boolean;
  setSidebarShown: (shown: boolean) => void;
  sidebarTab: SidebarTab;
  setSidebarTab: (tab: SidebarTab) => void;
}

export function useSessionLayout(): SessionLayout {
  const [zenMode, setZenMode] = useState(false);
  const [sidebarShown, setSidebarShown] = useState(true);
  const [sidebarTab, setSidebarTab] = useState<SidebarTab>('meta');
  return { zenMode, setZenMode, sidebarShown, setSidebarShown, sidebarTab, setSidebarTab };
}
