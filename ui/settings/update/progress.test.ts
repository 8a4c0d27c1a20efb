import { describe, expect, it } from 'vitest';
import { NO_PROGRESS, nextProgress, type UpdateProgressEvent } from './progress';

const percents = (messages: UpdateProgressEvent[]) => {
  let state = NO_PROGRESS;
  return messages.map((message) => (state = nextProgress(state, message)).percent);
};
const chunks = (count: number, size: number): UpdateProgressEvent[] =>
  Array.from({ length: count }, () => ({ event: 'Progress', data: { chunkLength: size } }));

describe('update download progress', () => {
  it.each([
    ['an announced size of 1,000,000 bytes in four chunks', 1_000_000, [25, 50, 75, 100]],
    ['no announced size', null, [0, 0, 0, 0]],
    ['an announced size of 0 (unknown)', 0, [0, 0, 0, 0]],
    ['more bytes than announced', 500_000, [50, 100, 100, 100]],
  ])('%s', (_, contentLength, during) => {
    const shown = percents([
      { event: 'Started', data: { contentLength } },
      ...chunks(4, 250_000),
      { event: 'Finished' },
    ]);
    expect(shown).toEqual([0, ...during, 100]);
  });

  it('starts again from 0 when a second download starts', () => {
    let state = nextProgress(NO_PROGRESS, { event: 'Started', data: { contentLength: 10 } });
    state = nextProgress(state, { event: 'Progress', data: { chunkLength: 10 } });
    state = nextProgress(state, { event: 'Started', data: {} });
    expect(state).toEqual({ received: 0, total: null, percent: 0 });
  });
});
