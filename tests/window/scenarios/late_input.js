// Put before the workspace script of the typing runs: while the close flush runs, a word reaches
// the editor (as keys a loaded machine hands over late would). The flush the page installs is
// wrapped whenever it is set.
let pageFlush = window.__quillmereFlush;
let flushes = 0;
Object.defineProperty(window, '__quillmereFlush', {
  configurable: true,
  set(flush) {
    pageFlush = flush;
  },
  get() {
    if (typeof pageFlush !== 'function') return pageFlush;
    return async () => {
      flushes += 1;
      const running = pageFlush();
      if (flushes === 1) document.execCommand('insertText', false, ' tarde');
      await running;
    };
  },
});
