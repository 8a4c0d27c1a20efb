// A machine so loaded that the page takes 150 ms for each key: the keys typed before a close
// reach the editor well after the close began.
window.addEventListener(
  'keydown',
  () => {
    const end = performance.now() + 150;
    while (performance.now() < end);
  },
  true,
);
