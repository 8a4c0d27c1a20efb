import { useEffect, useState } from 'react';
import type { StoredSettings } from '../../data/mockStorage';
import { selectSettings } from '../../data/tables/settings';
import type { UserSettings } from '../../data/types';
import { getVersion } from '../../data/host/app';

export type AuthorSettings = Partial<UserSettings> | StoredSettings;

/** The version text before the host has answered (and always outside the host). */
export const INITIAL_VERSION = '1.0.0-rc1';

export interface AuthorProfile {
  /** The settings row; null when none was read; undefined until the first read has answered. */
  settings: AuthorSettings | null | undefined;
  version: string;
  /** False until the first version request of this page load has answered. */
  versionKnown: boolean;
}

// Each page mounts its own frame: the next one starts from what the last read gave, so a
// navigation does not show the placeholders again while it reads once more.
let last: AuthorProfile = { settings: undefined, version: INITIAL_VERSION, versionKnown: false };

/**
 * The settings row shown in the author card and the running version, read on
 * mount and again whenever the path changes. Failures keep what was shown.
 */
export function useAuthorProfile(pathname: string): AuthorProfile {
  const [profile, setProfile] = useState<AuthorProfile>(last);

  useEffect(() => {
    let current = true;
    const update = (change: Partial<AuthorProfile>) => {
      last = { ...last, ...change };
      if (current) setProfile((shown) => ({ ...shown, ...change }));
    };
    selectSettings().then(
      (read) => update(read ? { settings: read } : { settings: last.settings ?? null }),
      () => update({ settings: last.settings ?? null }),
    );
    getVersion().then(
      (text) => update(text ? { version: text, versionKnown: true } : { versionKnown: true }),
      () => update({ versionKnown: true }),
    );
    return () => {
      current = false;
    };
  }, [pathname]);

  return profile;
}
