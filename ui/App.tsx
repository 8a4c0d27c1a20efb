import { lazy, type ComponentType, type LazyExoticComponent } from 'react';
import { Route, Routes, useLocation } from 'react-router';
import { AppLayout, NotFoundPage, PagePlaceholder, PageSuspense } from './frame';

// Each page's code is fetched when its route is first shown, behind the frame's loading spinner.
const DashboardPage = lazy(() => import('./dashboard').then((feature) => ({ default: feature.DashboardPage })));
const NovelOverviewPage = lazy(() => import('./overview').then((feature) => ({ default: feature.NovelOverviewPage })));
const NovelsPage = lazy(() => import('./library').then((feature) => ({ default: feature.NovelsPage })));
const NovelWorkspacePage = lazy(() =>
  import('./workspace').then((feature) => ({ default: feature.NovelWorkspacePage })),
);
const CharactersPage = lazy(() => import('./characters').then((feature) => ({ default: feature.CharactersPage })));
const WorldbuildingPage = lazy(() =>
  import('./world/core').then((feature) => ({ default: feature.WorldbuildingPage })),
);
const SettingsPage = lazy(() => import('./settings').then((feature) => ({ default: feature.SettingsPage })));

interface PageRoute {
  path: string;
  title: string;
  /** The page itself; a route without one shows a placeholder. */
  Page?: LazyExoticComponent<ComponentType>;
}

const PAGES: readonly PageRoute[] = [
  { path: '/', title: 'Dashboard', Page: DashboardPage },
  { path: '/novelas', title: 'Mis Novelas', Page: NovelsPage },
  { path: '/novela', title: 'Novela', Page: NovelOverviewPage },
  { path: '/novelas/editor', title: 'Editor de novela', Page: NovelWorkspacePage },
  { path: '/personajes', title: 'Personajes', Page: CharactersPage },
  { path: '/worldbuilding', title: 'Worldbuilding', Page: WorldbuildingPage },
  { path: '/settings', title: 'Ajustes', Page: SettingsPage },
];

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
      <PageSuspense>{page.Page ? <page.Page /> : <PagePlaceholder title={page.title} />}</PageSuspense>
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
