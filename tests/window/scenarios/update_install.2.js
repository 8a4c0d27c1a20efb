// Second load (the workspace): open the chapter, put the caret at the end of its text, and let
// F9 start an update install as a download started earlier would end: check the feed, then
// download and install while the chapter's last words still wait for the autosave.
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const find = async (selector) => {
  for (let i = 0; i < 100; i++) {
    const el = document.querySelector(selector);
    if (el) return el;
    await sleep(100);
  }
  throw new Error('not found: ' + selector);
};
(await find('[data-testid="chapter-card"]')).click();
const editable = await find('.ProseMirror');
editable.focus();
const range = document.createRange();
range.selectNodeContents(editable);
range.collapse(false);
const selection = window.getSelection();
selection.removeAllRanges();
selection.addRange(range);
window.addEventListener(
  'keydown',
  async (event) => {
    if (event.key !== 'F9') return;
    const bridge = window.__QUILLMERE__;
    const update = await bridge.invoke('plugin:updater|check', {});
    await bridge.invoke('plugin:updater|download_and_install', { onEvent: new bridge.Channel(() => {}), rid: update.rid });
  },
  true,
);
await sleep(300);
return 'ready';
