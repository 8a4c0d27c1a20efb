import { describe, expect, it } from 'vitest';
import { clearanceFor, type Box } from './canvasClearance';

const box = (left: number, top: number, right: number, bottom: number): Box => ({ left, top, right, bottom });

// A canvas of 470 × 450, as the plot board is beside the sidebar at 800 × 600.
describe('room kept clear of the controls over a canvas', () => {
  it.each([
    ['no control', [], { top: 12, right: 12, bottom: 12, left: 12 }],
    ['a bar along the top', [box(16, 16, 454, 50)], { top: 62, right: 12, bottom: 12, left: 12 }],
    ['a tall tool column low on the left', [box(16, 250, 60, 434)], { top: 12, right: 12, bottom: 12, left: 72 }],
    [
      'a minimap under the top bar: cheaper to clear below it than beside it',
      [box(16, 16, 454, 50), box(300, 64, 460, 174)],
      { top: 186, right: 12, bottom: 12, left: 12 },
    ],
    [
      'counters at the lower right: cleared along the bottom',
      [box(300, 410, 454, 434)],
      { top: 12, right: 12, bottom: 52, left: 12 },
    ],
    ['a control not drawn (no size) is left out', [box(16, 16, 16, 50)], { top: 12, right: 12, bottom: 12, left: 12 }],
  ])('%s', (_case, controls, room) => {
    expect(clearanceFor(470, 450, controls)).toEqual(room);
  });
});
