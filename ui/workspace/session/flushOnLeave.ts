// Pending chapter stores must not be lost when the page goes away. While at
// least one autosave is registered:
// - window.__quillmereFlush() runs every pending store at once and resolves
//   when all have been stored; the host calls it (and waits for it a short
//   while) before it destroys the main window;
// - the page being hidden or left (visibilitychange to hidden, pagehide) runs
//   the pending stores at once as well.

import { writesSettled } from '../../data/connection';
import type { Autosave } from './autosave';

/** Registered autosaves with their number of registrations (a component may mount, unmount and mount again). */
const registered = new Map<Autosave, number>();

function flushAll(): Promise<void> {
  // The chapter stores first, then every other write the page has queued (field edits).
  return Promise.all([...registered.keys()].map((autosave) => autosave.flush())).then(writesSettled);
}

function onHidden(): void {
  if (document.visibilityState === 'hidden') void flushAll();
}

function onPageHide(): void {
  void flushAll();
}

function install(): void {
  window.__quillmereFlush = flushAll;
  document.addEventListener('visibilitychange', onHidden);
  window.addEventListener('pagehide', onPageHide);
}

function uninstall(): void {
  if (window.__quillmereFlush === flushAll) window.__quillmereFlush = writesSettled;
  document.removeEventListener('visibilitychange', onHidden);
  window.removeEventListener('pagehide', onPageHide);
}

/** Registers the autosave; the returned function flushes it and unregisters it once its stores have finished. */
export function registerAutosave(autosave: Autosave): () => Promise<void> {
  if (registered.size === 0) install();
  registered.set(autosave, (registered.get(autosave) ?? 0) + 1);
  let done = false;
  return async () => {
    if (done) return;
    done = true;
    try {
      await autosave.flush();
    } finally {
      const left = (registered.get(autosave) ?? 1) - 1;
      if (left > 0) registered.set(autosave, left);
      else registered.delete(autosave);
      if (registered.size === 0) uninstall();
    }
  };
}
