// Put before the typing runs' second script (scenario.sh joins them): once the chapter is open
// with the chapter sidebar beside it and its entrance is over, watch every frame: where the first
// paragraph stands, which save states the label showed, and how many characters a line of the
// text column holds. The figures go to the table "watched" after each change, for the test to read.
void (async () => {
  const invoke = window.__QUILLMERE__.invoke;
  const db = 'sqlite:quillmere.db';
  const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
  let editable = null;
  while (!(editable = document.querySelector('.ProseMirror')) || !document.querySelector('[data-testid="chapter-sidebar"]')) {
    await sleep(50);
  }
  await sleep(1000); // the sidebar's entrance

  // Characters of the editor's font that one line of the column holds (the lower-case alphabet's
  // mean width).
  const style = getComputedStyle(editable);
  const context = document.createElement('canvas').getContext('2d');
  context.font = `${style.fontSize} ${style.fontFamily}`;
  const meanChar = context.measureText('abcdefghijklmnopqrstuvwxyz').width / 26;
  const column = () => {
    const inner = editable.getBoundingClientRect().width - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
    return Math.floor(inner / meanChar);
  };

  await invoke('plugin:sql|execute', {
    db,
    query: 'CREATE TABLE IF NOT EXISTS watched (id INTEGER PRIMARY KEY, tops TEXT, states TEXT, chars INTEGER)',
    values: [],
  });
  const tops = new Set();
  const states = [];
  let minChars = Infinity;
  let written = '';
  const watch = () => {
    const first = editable.querySelector('p');
    if (first) tops.add(Math.round(first.getBoundingClientRect().top));
    const state = document.querySelector('[data-save-state]')?.getAttribute('data-save-state');
    if (state && states[states.length - 1] !== state) states.push(state);
    minChars = Math.min(minChars, column());
    const row = JSON.stringify([[...tops], states, minChars]);
    if (row !== written) {
      written = row;
      void invoke('plugin:sql|execute', {
        db,
        query: 'INSERT OR REPLACE INTO watched (id, tops, states, chars) VALUES (1, $1, $2, $3)',
        values: [JSON.stringify([...tops]), states.join(' '), minChars],
      });
    }
    requestAnimationFrame(watch);
  };
  watch();
})();
