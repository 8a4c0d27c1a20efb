// The chapter autosave. Every change of the editor restarts a 1000 ms timer;
// when it fires (or when a flush asks for it earlier) the chapter's text and
// word count are stored, and only then the words gained are recorded in the
// writing statistics and the daily goal is checked. The store functions are
// injected, so the rules run without a browser.
//
// Rules:
// - The text is stored first; a failing statistics call never keeps it from
//   being stored, and a failing store is retried with the next change or flush.
// - The gain is measured, when the store runs, against the count last stored
//   for that chapter, so every word is counted once.
// - Stores of one chapter run one after another, so the later text stays.
// - A pending store is never dropped: a change of another chapter or a flush
//   runs it at once.

import type { GoalCheckResult } from '../../data/tables/writingStats';
import { logFailure } from '../../data/failure';

export const AUTOSAVE_DELAY_MS = 1000;

/** What the editor reports on each change: the word count and, on demand, the HTML of that document. */
export interface EditorChange {
  words: number;
  html: () => string;
}

export type SaveState = 'saved' | 'pending' | 'saving' | 'failed';

export interface AutosaveDeps {
  store: (chapterId: number, html: string, words: number) => Promise<void>;
  trackWords: (words: number) => Promise<void>;
  checkGoal: () => Promise<GoalCheckResult>;
  onGoalReached?: (streak: number) => void;
  /** After a successful store of the chapter. */
  onStored?: (chapterId: number, html: string, words: number) => void;
  delayMs?: number;
}

export interface Autosave {
  /** Tells the word count stored for a chapter as read; counts the autosave stored itself take precedence. */
  know(chapterId: number, storedWords: number): void;
  change(chapterId: number, change: EditorChange): void;
  /** Runs the pending store at once, retries failed ones, and resolves when every store has finished. Never rejects. */
  flush(): Promise<void>;
  state(chapterId: number): SaveState;
  /** The newest text of the chapter reported or stored in this autosave, if any. */
  latest(chapterId: number): { html: string; words: number } | undefined;
  subscribe(listener: () => void): () => void;
}

interface Job {
  html: string;
  words: number;
}

export function createAutosave(deps: AutosaveDeps): Autosave {
  const delay = deps.delayMs ?? AUTOSAVE_DELAY_MS;
  const storedWords = new Map<number, number>();
  const newest = new Map<number, Job>();
  const queues = new Map<number, Promise<void>>();
  const running = new Map<number, number>();
  const failed = new Map<number, Job>();
  const listeners = new Set<() => void>();
  let pending: { chapterId: number; change: EditorChange; timer: ReturnType<typeof setTimeout> } | null = null;

  const notify = () => listeners.forEach((listener) => listener());

  async function recordGain(gain: number): Promise<void> {
    if (!(gain > 0)) return;
    try {
      await deps.trackWords(gain);
      const result = await deps.checkGoal();
      if (result.reached) deps.onGoalReached?.(result.streak);
    } catch (error) {
      logFailure('Failed to record writing activity:', error);
    }
  }

  /** Stores the job's text; the save state follows the store itself, the statistics come after it. */
  async function runStore(chapterId: number, job: Job): Promise<void> {
    let stored = false;
    try {
      await deps.store(chapterId, job.html, job.words);
      stored = true;
    } catch (error) {
      logFailure('Autosave failed:', error);
      // A newer text already queued supersedes this one.
      if (newest.get(chapterId) === job) failed.set(chapterId, job);
    } finally {
      running.set(chapterId, (running.get(chapterId) ?? 1) - 1);
      notify();
    }
    if (!stored) return;
    const gain = job.words - (storedWords.get(chapterId) ?? 0);
    storedWords.set(chapterId, job.words);
    deps.onStored?.(chapterId, job.html, job.words);
    await recordGain(gain);
  }

  function enqueue(chapterId: number, job: Job): void {
    failed.delete(chapterId);
    running.set(chapterId, (running.get(chapterId) ?? 0) + 1);
    const queue = (queues.get(chapterId) ?? Promise.resolve())
      .then(() => runStore(chapterId, job))
      .finally(() => {
        if (queues.get(chapterId) === queue) queues.delete(chapterId);
      });
    queues.set(chapterId, queue);
    notify();
  }

  /** Stores the pending change now; its HTML is serialised here, not on every keystroke. */
  function firePending(): void {
    if (!pending) return;
    const { chapterId, change, timer } = pending;
    clearTimeout(timer);
    pending = null;
    const job = { html: change.html(), words: change.words };
    newest.set(chapterId, job);
    enqueue(chapterId, job);
  }

  return {
    know(chapterId, words) {
      if (!storedWords.has(chapterId)) storedWords.set(chapterId, words);
    },

    change(chapterId, change) {
      if (pending && pending.chapterId !== chapterId) firePending();
      if (pending) clearTimeout(pending.timer);
      pending = { chapterId, change, timer: setTimeout(firePending, delay) };
      notify();
    },

    async flush() {
      firePending();
      for (const [chapterId, job] of [...failed]) enqueue(chapterId, job);
      await Promise.all([...queues.values()]);
    },

    state(chapterId) {
      if (pending?.chapterId === chapterId) return 'pending';
      if ((running.get(chapterId) ?? 0) > 0) return 'saving';
      return failed.has(chapterId) ? 'failed' : 'saved';
    },

    latest(chapterId) {
      if (pending?.chapterId === chapterId) return { html: pending.change.html(), words: pending.change.words };
      const job = newest.get(chapterId);
      return job && { html: job.html, words: job.words };
    },

    subscribe(listener) {
      listeners.add(listener);
      return () => listeners.delete(listener);
    },
  };
}
