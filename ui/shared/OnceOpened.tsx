import { Suspense, useState, type ReactNode } from 'react';

/**
 * Renders content whose code is loaded on demand: nothing until it is first
 * opened, then the content for good (so that it can animate its closing and
 * keep its own state between openings).
 */
export function OnceOpened({ open, children }: { open: boolean; children: ReactNode }) {
  const [opened, setOpened] = useState(open);
  if (open && !opened) setOpened(true);
  return opened ? <Suspense fallback={null}>{children}</Suspense> : null;
}
