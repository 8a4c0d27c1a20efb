import { useEffect, useState } from 'react';
import type { StoredSettings } from '../../data/mockStorage';
import { selectSettings } from '../../data/tables/settings';
import type { UserSettings } from '../../data/types';
import { getVersion } from '../../data/host/app';

export type AuthorSettings = Partial<UserSettings> | StoredSettings;

/** The version text before the host has answered (and always outside the host). */
export const INITIAL_VERSION = '1.0.0-rc1';

/**
 * The settings row shown in the author card and the running version, read on
 * mount and again whenever the path changes. Failures keep what was shown.
 */
export function useAuthorProfile(pathname: string): { settings: AuthorSettings | null; version: string } {
  const [settings, setSettings] = useState<AuthorSettings | null>(null);
  const [version, setVersion] = useState(INITIAL_VERSION);

  useEffect(() => {
    let current = true;
    selectSettings().then(
      (read) => {
        if (current && read) setSettings(read);
      },
      () => {},
    );
    getVersion().then(
      (text) => {
        if (current && text) setVersion(text);
      },
      () => {},
    );
    return () => {
      current = false;
    };
  }, [pathname]);

  return { settings, version };
}
