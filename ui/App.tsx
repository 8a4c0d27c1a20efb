import { lazy, type ComponentType, type LazyExoticComponent } from 'react';
import { Route, Routes, useLocation } from 'react-router';
import { AppLayout, NotFoundPage, PageBoundary, PagePlaceholder, PageSuspense, useScrollOnNavigation } from './frame';

/** A page's code, fetched once: when its route is first shown, or earlier through preloadPage. */
function pageCode(load: () => Promise<ComponentType>): PageCode {
  let loading: Promise<{ default: ComponentType }> | null = null;
  const fetchOnce = () => (loading ??= load().then((Page) => ({ default: Page })));
  return { Page: lazy(fetchOnce), preload: fetchOnce };
}

interface PageCode {
  Page: LazyExoticComponent<ComponentType>;
  preload: () => void;
}

interface PageRoute {
  path: string;
  title: string;
  /** The page itself (shown behind the frame's loading spinner until its code is here); a route without one shows a placeholder. */
  code?: PageCode;
  /** Starts the page's first reads when the window opens on it, before its first render. */
  firstReads?: () => void;
}

const PAGES: readonly PageRoute[] = [
  {
    path: '/',
    title: 'Dashboard',
    code: pageCode(() => import('./dashboard').then((f) => f.DashboardPage)),
    firstReads: () => void import('./dashboard').then((f) => f.prefetchDashboard()),
  },
  { path: '/novelas', title: 'Mis Novelas', code: pageCode(() => import('./library').then((f) => f.NovelsPage)) },
  { path: '/novela', title: 'Novela', code: pageCode(() => import('./overview').then((f) => f.NovelOverviewPage)) },
  {
    path: '/novelas/editor',
    title: 'Editor de novela',
    code: pageCode(() => import('./workspace').then((f) => f.NovelWorkspacePage)),
  },
  {
    path: '/personajes',
    title: 'Personajes',
    code: pageCode(() => import('./characters').then((f) => f.CharactersPage)),
  },
  {
    path: '/worldbuilding',
    title: 'Worldbuilding',
    code: pageCode(() => import('./world').then((f) => f.WorldbuildingPage)),
  },
  { path: '/settings', title: 'Ajustes', code: pageCode(() => import('./settings').then((f) => f.SettingsPage)) },
];

/** Starts fetching the code of the page at this address, and its first reads, while the frame is drawn. */
export function preloadPage(pathname: string): void {
  const page = PAGES.find((candidate) => candidate.path === pathname);
  page?.code?.preload();
  page?.firstReads?.();
}

/**
 * Each page mounts its own frame: the key makes a navigation to another path
 * (or a navigation that asks for a refresh through its state) mount the page
 * and its frame anew, so the sidebar starts expanded and the page reads again.
 */
function FramedPage({ page }: { page: PageRoute }) {
  const location = useLocation();
  const refresh = (location.state as { refresh?: unknown } | null)?.refresh;
  return (
    <AppLayout key={`${location.pathname}#${String(refresh ?? '')}`}>
      <PageBoundary>
        <PageSuspense>{page.code ? <page.code.Page /> : <PagePlaceholder title={page.title} />}</PageSuspense>
      </PageBoundary>
    </AppLayout>
  );
}

export default function App() {
  useScrollOnNavigation();
  return (
    <Routes>
      {PAGES.map((page) => (
        <Route key={page.path} path={page.path} element={<FramedPage page={page} />} />
      ))}
      <Route path="*" element={<NotFoundPage />} />
    </Routes>
  );
}
