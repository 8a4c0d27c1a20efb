// What the pages use from the settings page.

export { default as SettingsPage } from './SettingsPage';
