import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { createAutosave, type AutosaveDeps } from './autosave';
import { registerAutosave } from './flushOnLeave';
import { writesSettled } from '../../data/connection';

type Stored = { chapterId: number; html: string; words: number };

/** An autosave over recording fakes; store() may be made to fail or to hang until released. */
function harness(overrides: Partial<AutosaveDeps> = {}) {
  const stored: Stored[] = [];
  const tracked: number[] = [];
  const goals: number[] = [];
  const store = vi.fn(async (chapterId: number, html: string, words: number) => {
    stored.push({ chapterId, html, words });
  });
  const deps: AutosaveDeps = {
    store,
    trackWords: vi.fn(async (words: number) => {
      tracked.push(words);
    }),
    checkGoal: vi.fn(async () => ({ reached: false, streak: 0 })),
    onGoalReached: (streak) => goals.push(streak),
    ...overrides,
  };
  const autosave = createAutosave(deps);
  const type = (chapterId: number, words: number, html = `<p>${words}</p>`) =>
    autosave.change(chapterId, { words, html: () => html });
  return { autosave, deps, stored, tracked, goals, store, type };
}

/** Lets the timers and the awaited store chain run. */
async function advance(ms: number) {
  await vi.advanceTimersByTimeAsync(ms);
}

beforeEach(() => {
  vi.useFakeTimers();
  vi.spyOn(console, 'error').mockImplementation(() => {});
});

afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
});

describe('autosave timing', () => {
  it('stores once, 1000 ms after the last change, while typing continuously for five seconds', async () => {
    const { stored, type, autosave } = harness();
    for (let t = 0; t < 5000; t += 100) {
      type(1, t / 100);
      await advance(100);
    }
    expect(stored).toEqual([]);
    expect(autosave.state(1)).toBe('pending');
    await advance(899);
    expect(stored).toEqual([]);
    await advance(1);
    expect(stored).toEqual([{ chapterId: 1, html: '<p>49</p>', words: 49 }]);
    expect(autosave.state(1)).toBe('saved');
  });

  it('serialises the HTML when the store runs, not on every change', async () => {
    const { autosave } = harness();
    const html = vi.fn(() => '<p>x</p>');
    for (let i = 0; i < 20; i++) autosave.change(1, { words: 1, html });
    expect(html).not.toHaveBeenCalled();
    await advance(1000);
    expect(html).toHaveBeenCalledTimes(1);
  });
});

describe('words gained', () => {
  it('measures each store against the count last stored for the chapter', async () => {
    const { autosave, stored, tracked, type } = harness();
    autosave.know(1, 100);
    for (const [words, gain] of [
      [130, [30]],
      [120, [30]],
      [125, [30, 5]],
    ] as const) {
      type(1, words);
      await advance(1000);
      expect(stored.at(-1)?.words).toBe(words);
      expect(tracked).toEqual(gain);
    }
  });

  it('counts words once when a store fails: the retry measures from the last successful store', async () => {
    let fail = true;
    const { autosave, tracked, stored, type } = harness({
      store: async (chapterId, html, words) => {
        if (fail) throw 'database is locked';
        stored.push({ chapterId, html, words });
      },
    });
    autosave.know(1, 100);
    type(1, 110);
    await advance(1000);
    expect(autosave.state(1)).toBe('failed');
    expect(tracked).toEqual([]);
    fail = false;
    type(1, 112);
    await advance(1000);
    expect(stored).toEqual([{ chapterId: 1, html: '<p>112</p>', words: 112 }]);
    expect(tracked).toEqual([12]);
    expect(autosave.state(1)).toBe('saved');
  });

  it('still stores the text when recording the words or checking the goal fails', async () => {
    for (const broken of ['trackWords', 'checkGoal'] as const) {
      const { autosave, stored, type } = harness({ [broken]: vi.fn(async () => Promise.reject('no stats')) });
      autosave.know(1, 0);
      type(1, 40);
      await advance(1000);
      expect(stored).toEqual([{ chapterId: 1, html: '<p>40</p>', words: 40 }]);
      expect(autosave.state(1)).toBe('saved');
    }
  });

  it('shows the goal once, on the store whose check first reaches it', async () => {
    const results = [
      { reached: false, streak: 2 },
      { reached: true, streak: 3 },
      { reached: false, streak: 3 },
    ];
    const { autosave, goals, type } = harness({ checkGoal: async () => results.shift()! });
    autosave.know(1, 0);
    for (const words of [20, 60, 70]) {
      type(1, words);
      await advance(1000);
    }
    expect(goals).toEqual([3]);
  });
});

describe('no lost text', () => {
  it('stores a pending chapter in its own row at once when another chapter changes', async () => {
    const { stored, type } = harness();
    type(1, 10, '<p>uno</p>');
    await advance(200);
    type(2, 20, '<p>dos</p>');
    await advance(0);
    expect(stored).toEqual([{ chapterId: 1, html: '<p>uno</p>', words: 10 }]);
    await advance(1000);
    expect(stored).toEqual([
      { chapterId: 1, html: '<p>uno</p>', words: 10 },
      { chapterId: 2, html: '<p>dos</p>', words: 20 },
    ]);
  });

  it('never lets an earlier store of a chapter finish after a later one', async () => {
    const releases: Array<() => void> = [];
    const finished: string[] = [];
    const { autosave, type } = harness({
      store: (_id, html) =>
        new Promise<void>((resolve) => {
          releases.push(() => {
            finished.push(html);
            resolve();
          });
        }),
    });
    type(1, 1, 'first');
    await advance(1000);
    type(1, 2, 'second');
    await advance(1000);
    // The second store waits for the first instead of running beside it.
    expect(releases).toHaveLength(1);
    releases[0]!();
    await advance(0);
    expect(releases).toHaveLength(2);
    releases[1]!();
    await autosave.flush();
    expect(finished).toEqual(['first', 'second']);
  });

  it('flush runs the pending store at once and retries a failed one with the newest text', async () => {
    let failures = 1;
    const { autosave, stored, type } = harness({
      store: async (chapterId, html, words) => {
        if (failures-- > 0) throw 'disk I/O error';
        stored.push({ chapterId, html, words });
      },
    });
    type(1, 5, 'a');
    await advance(1000);
    expect(autosave.state(1)).toBe('failed');
    type(2, 7, 'b');
    await autosave.flush();
    expect(stored).toEqual([
      { chapterId: 2, html: 'b', words: 7 },
      { chapterId: 1, html: 'a', words: 5 },
    ]);
    expect([autosave.state(1), autosave.state(2)]).toEqual(['saved', 'saved']);
  });

  it('window.__quillmereFlush stores every registered session and falls back to the queued writes after the last one leaves', async () => {
    const withoutSession = window.__quillmereFlush;
    expect(withoutSession).toBe(writesSettled);
    const one = harness();
    const two = harness();
    const leaveOne = registerAutosave(one.autosave);
    const leaveTwo = registerAutosave(two.autosave);
    one.type(1, 3, 'one');
    two.type(2, 4, 'two');
    await window.__quillmereFlush!();
    expect([one.stored, two.stored]).toEqual([
      [{ chapterId: 1, html: 'one', words: 3 }],
      [{ chapterId: 2, html: 'two', words: 4 }],
    ]);

    one.type(1, 5, 'hidden');
    window.dispatchEvent(new Event('pagehide'));
    await advance(0);
    expect(one.stored.at(-1)?.html).toBe('hidden');

    one.type(1, 6, 'left');
    await leaveOne();
    expect(one.stored.at(-1)?.html).toBe('left');
    expect(window.__quillmereFlush).toBeTypeOf('function');
    await leaveTwo();
    expect(window.__quillmereFlush).toBe(writesSettled);
  });
});
