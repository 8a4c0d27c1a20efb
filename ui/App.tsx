import type { ComponentType, ReactNode } from 'react';
import { Route, Routes, useLocation } from 'react-router';
import { AppLayout } from './frame/layout/AppLayout';
import { PageSuspense } from './frame/layout/PageLoading';
import NotFoundPage from './pages/NotFoundPage';
import NovelsPage from './pages/library/NovelsPage';
import PagePlaceholder from './pages/PagePlaceholder';
import NovelWorkspacePage from './workspace/NovelWorkspacePage';

interface PageRoute {
  path: string;
  title: string;
  /** The page reads query parameters and so waits behind the loading spinner. */
  readsQuery?: boolean;
  /** The page itself; a route without one shows a placeholder. */
  Page?: ComponentType;
}

const PAGES: readonly PageRoute[] = [
  { path: '/', title: 'Dashboard' },
  { path: '/novelas', title: 'Mis Novelas', Page: NovelsPage },
  { path: '/novela', title: 'Novela', readsQuery: true },
  { path: '/novelas/editor', title: 'Editor de novela', readsQuery: true, Page: NovelWorkspacePage },
  { path: '/personajes', title: 'Personajes' },
  { path: '/worldbuilding', title: 'Worldbuilding' },
  { path: '/settings', title: 'Ajustes', readsQuery: true },
];

/**
 * Each page mounts its own frame: the key makes a navigation to another path
 * (or a navigation that asks for a refresh through its state) mount the page
 * and its frame anew, so the sidebar starts expanded and the page reads again.
 */
function FramedPage({ page }: { page: PageRoute }) {
  const location = useLocation();
  const refresh = (location.state as { refresh?: unknown } | null)?.refresh;
  const body: ReactNode = page.Page ? <page.Page /> : <PagePlaceholder title={page.title} />;
  return (
    <AppLayout key={`${location.pathname}#${String(refresh ?? '')}`}>
      {page.readsQuery ? <PageSuspense>{body}</PageSuspense> : body}
    </AppLayout>
  );
}

export default function App() {
  return (
    <Routes>
      {PAGES.map((page) => (
        <Route key={page.path} path={page.path} element={<FramedPage page={page} />} />
      ))}
      <Route path="*" element={<NotFoundPage />} />
    </Routes>
  );
}
