// The dashboard (route /).

export { default as DashboardPage } from './DashboardPage';
export { prefetchDashboard } from './useDashboard';
