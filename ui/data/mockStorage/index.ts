// The local-storage fallback store: the same records as the database tables,
// kept as JSON under fixed keys, through plain synchronous functions. The
// pages use it outside the desktop host (see withStore); the workspace's quick
// notes use it always.

import { allRecordsMethods } from './allRecords';
import { encyclopediaMethods } from './encyclopedia';
import { novelMethods } from './novels';
import { settingsMethods } from './settings';
import { workspaceMethods } from './workspace';

export type { WithNovelTitle } from './novels';
export type { DailyEntry, StoredSettings } from './settings';
export { DEFAULT_SETTINGS } from './settings';

export const mockStorage = {
  ...novelMethods,
  ...settingsMethods,
  ...encyclopediaMethods,
  ...workspaceMethods,
  ...allRecordsMethods,
};
