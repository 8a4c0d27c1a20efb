// Page tests share the machine with builds and browsers: waits and tests get
// time to spare, so a busy machine does not turn into a failure. Pages on the
// fake SQL host start the sqlite3 tool for every command, a few milliseconds on
// a quiet machine but half a second and more on a loaded one: a wait gives up
// only well past what such a page needs there, and well inside the test's own
// limit (vite.config.ts), so that its own message says what never came.
import { configure } from '@testing-library/react';

configure({ asyncUtilTimeout: 60_000 });

// The test document has no media queries: none matches (a window narrower than every breakpoint).
if (typeof window !== 'undefined' && !window.matchMedia) {
  window.matchMedia = (query: string) =>
    ({
      matches: false,
      media: query,
      onchange: null,
      addEventListener: () => {},
      removeEventListener: () => {},
      addListener: () => {},
      removeListener: () => {},
      dispatchEvent: () => false,
    }) as MediaQueryList;
}

// The test document is never laid out, so it has nothing to scroll: scrolling it does nothing
// (instead of the test document's "not implemented" error on every page change).
if (typeof window !== 'undefined') {
  window.scrollTo = () => {};
}
