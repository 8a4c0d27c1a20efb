// Full screen of the main window through the host's window service. Outside
// the host the request fails and zen mode works inside the page only.

import { invoke } from '../../data/bridge';

export async function setWindowFullscreen(value: boolean): Promise<void> {
  await invoke<null>('plugin:window|set_fullscreen', { label: 'main', value });
}
