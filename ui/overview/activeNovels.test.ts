import { describe, expect, it } from 'vitest';
import { activeNovelIds } from './activeNovels';

const library = [
  { id: 3, saga: 'Crónicas' },
  { id: 7, saga: 'Crónicas' },
  { id: 8, saga: 'crónicas' },
  { id: 9, saga: null },
  { id: 10, saga: '' },
];

describe('active novel ids of the overview', () => {
  it.each([
    ['a saga: every novel with exactly that saga', library[1]!, [3, 7]],
    ['a saga differing only in letter case stays apart', library[2]!, [8]],
    ['no saga: the novel alone', library[3]!, [9]],
    ['an empty saga: the novel alone', library[4]!, [10]],
  ])('%s', (_, novel, ids) => {
    expect(activeNovelIds(novel, library)).toEqual(ids);
  });
});
