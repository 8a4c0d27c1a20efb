// Full screen on and off; sizes are polled, since the window manager resizes asynchronously.
const invoke = window.__QUILLMERE__.invoke;
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const size = () => [window.outerWidth, window.outerHeight];
const until = async (test) => {
  for (let i = 0; i < 200 && !test(); i++) await sleep(100); // up to 20 s on a busy machine
};
const before = size();
await invoke('plugin:window|set_fullscreen', { label: 'main', value: true });
await until(() => size()[0] !== before[0] || size()[1] !== before[1]);
const full = size();
const isFull = await invoke('plugin:window|is_fullscreen', { label: 'main' });
await invoke('plugin:window|set_fullscreen', { label: 'main', value: false });
await until(() => size()[0] === before[0] && size()[1] === before[1]);
const after = size();
const isFullAfter = await invoke('plugin:window|is_fullscreen', { label: 'main' });
// Plain values only: the window test tool's printout does not keep object key order.
return [before.join('x'), full.join('x'), isFull, after.join('x'), isFullAfter];
