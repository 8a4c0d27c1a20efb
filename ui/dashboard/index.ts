// The dashboard (route /) and the update card of the settings page.

export { default as DashboardPage } from './DashboardPage';
export { UpdateCard } from './update/UpdateCard';
