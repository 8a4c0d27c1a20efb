import { describe, expect, it } from 'vitest';
import { keepEdits } from './keepEdits';

describe('keepEdits', () => {
  const base = { id: null as number | null, name: 'Ilse', vitals: { age: '30', rank: '' }, tags: ['a'] };

  it.each([
    ['no edit takes the stored record', base, { ...base, id: 4, name: 'Ilse' }, { ...base, id: 4 }],
    [
      'an edit made during the save stays, the new id arrives',
      { ...base, vitals: { age: '30', rank: 'Capitana' } },
      { ...base, id: 4 },
      { ...base, id: 4, vitals: { age: '30', rank: 'Capitana' } },
    ],
    [
      'a neighbouring key of the same group is read from the store',
      { ...base, vitals: { age: '30', rank: 'Capitana' } },
      { ...base, vitals: { age: '31', rank: '' } },
      { ...base, vitals: { age: '31', rank: 'Capitana' } },
    ],
    ['lists are kept whole', { ...base, tags: ['a', 'b'] }, { ...base, tags: ['c'] }, { ...base, tags: ['a', 'b'] }],
    [
      'a key the author removed stays removed',
      { id: null, name: 'Ilse', tags: ['a'] },
      { ...base, id: 4 },
      { id: 4, name: 'Ilse', tags: ['a'] },
    ],
  ])('%s', (_case, mine, theirs, expected) => {
    expect(keepEdits<unknown>(base, mine, theirs)).toEqual(expected);
  });
});
