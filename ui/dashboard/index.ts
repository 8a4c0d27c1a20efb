// The dashboard (route /).

export { default as DashboardPage } from './DashboardPage';
