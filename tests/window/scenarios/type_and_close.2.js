// Second load (the workspace): open the chapter and put the caret at the end of its text.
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
await sleep(300);
return 'ready';
