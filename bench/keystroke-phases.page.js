// Runs in the page typed into by bench/keystroke-window.mjs (the app's writing session or the
// floor's bare editable) when QM_KEYSTROKE_PHASES is set: splits each keystroke's work inside the
// web process into phases, from the page's own clocks.
//   key:    the keydown listeners (the editor's key handling)
//   edit:   beforeinput to input, the engine's own editing of the element
//   script: input to the end of the editor's transaction (reading the change, the document
//           update, the word count, the autosave's bookkeeping); 0 in the floor. Of it:
//     apply:  the editor's plugins computing the new state
//     view:   the view brought up to the new state (its elements, the selection, scrolling)
//   wait:   until the next frame's callbacks start. Of it:
//     selection: the page's selectionchange listeners (the editor reading the selection back)
//   layout: style and layout of the frame, forced at the start of its callbacks
//   paint:  the rest of the frame, until a task after it runs
// Resolves, once `count` keys have been pressed, with the sum of each phase over the keys after the
// first `skip` (the warm-up), and their number.
// eslint-disable-next-line @typescript-eslint/no-unused-vars -- called by the scripts this text is joined to
function recordKeyPhases(count, skip) {
  const phases = [];
  let current = null;
  const now = () => performance.now();
  const editor = document.querySelector('.ProseMirror')?.editor;
  return new Promise((resolve) => {
    const finish = (entry) => {
      phases.push(entry);
      if (phases.length < count) return;
      const sums = { keys: count - skip };
      for (const phase of phases.slice(skip))
        for (const [name, ms] of Object.entries(phase)) sums[name] = (sums[name] ?? 0) + ms;
      resolve(sums);
    };
    window.addEventListener(
      'keydown',
      (event) => {
        if (event.key.length !== 1) return;
        current = {
          start: now(),
          beforeInput: 0,
          input: 0,
          scripted: 0,
          apply: 0,
          view: 0,
          selection: 0,
          framed: false,
        };
      },
      { capture: true },
    );
    window.addEventListener('beforeinput', () => current && (current.beforeInput = now()), { capture: true });
    window.addEventListener(
      'input',
      () => {
        if (!current || current.input) return;
        const key = current;
        key.input = now();
        key.scripted = key.input;
        requestAnimationFrame(() => {
          const frame = now();
          key.framed = true;
          void document.documentElement.offsetHeight;
          const laidOut = now();
          const channel = new MessageChannel();
          channel.port1.onmessage = () => {
            const done = now();
            finish({
              key: key.beforeInput - key.start,
              edit: key.input - key.beforeInput,
              script: key.scripted - key.input,
              apply: key.apply,
              view: key.view,
              selection: key.selection,
              wait: frame - key.scripted,
              layout: laidOut - frame,
              paint: done - laidOut,
              total: done - key.start,
            });
          };
          channel.port2.postMessage(0);
        });
      },
      { capture: true },
    );
    // Registered after the editor's own listeners, so it runs after them.
    editor?.on('update', () => current && (current.scripted = now()));
    // The capturing listener runs before the editor's, the other one after it.
    let selecting = 0;
    document.addEventListener('selectionchange', () => (selecting = now()), { capture: true });
    document.addEventListener('selectionchange', () => {
      if (current && !current.framed) current.selection += now() - selecting;
    });
    const timed = (target, name, phase) => {
      const original = target[name];
      target[name] = function (...args) {
        const started = now();
        try {
          return original.apply(this, args);
        } finally {
          if (current) current[phase] += now() - started;
        }
      };
    };
    if (editor) {
      timed(Object.getPrototypeOf(editor.state), 'applyTransaction', 'apply');
      timed(editor.view, 'updateState', 'view');
    }
  });
}
