import { describe, expect, it, vi } from 'vitest';
import { shownNovels, type NovelSortKey } from './libraryView';
import { readTextList } from '../data/jsonColumns';
import { toSummary } from './novelSummary';

// Load order is id descending, as the library's load returns it.
const LOADED = [
  { id: 6, title: 'Ámbar y ceniza', description: null, saga: 'Crónicas del Sur', created_at: '2024-03-01 10:00:00' },
  { id: 5, title: 'zafiro', description: 'Un robo en la torre', saga: '', created_at: '2024-03-01 10:00:00' },
  { id: 4, title: 'Bruma', description: '', saga: 'Crónicas del Sur', created_at: '2024-01-15T08:30:00.000Z' },
  { id: 3, title: 'El faro', description: 'Una historia de mar y faro', saga: null, created_at: '2023-12-31 23:59:59' },
  { id: 2, title: 'Faro norte', description: null, saga: null, created_at: '2024-05-20 12:00:00' },
];

const ids = (filter: string, key: NovelSortKey) => shownNovels(LOADED, filter, key).map((novel) => novel.id);

describe('library filter and sort', () => {
  it.each<[string, string, NovelSortKey, number[]]>([
    ['empty filter, newest first; same second keeps load order (higher id first)', '', 'newest', [2, 6, 5, 4, 3]],
    ['oldest first; same second still keeps load order', '', 'oldest', [3, 4, 6, 5, 2]],
    ['a-z is locale-aware (accents and case do not push a title to the end)', '', 'a-z', [6, 4, 3, 2, 5]],
    ['z-a is the same comparison reversed', '', 'z-a', [5, 2, 3, 4, 6]],
    ['a filter of blanks only shows every novel', '   ', 'newest', [2, 6, 5, 4, 3]],
    ['title match ignores case', 'FARO', 'newest', [2, 3]],
    ['a leading blank matches inside a title, not at its very start', ' faro', 'newest', [3]],
    ['description is searched', 'robo', 'newest', [5]],
    ['typing a saga name shows every novel of that saga', 'crónicas', 'a-z', [6, 4]],
    ['a filter that matches nothing shows nothing', 'dragón', 'newest', []],
  ])('%s', (_case, filter, key, expected) => {
    expect(ids(filter, key)).toEqual(expected);
  });

  it('never reorders the loaded list', () => {
    const before = LOADED.map((novel) => novel.id);
    shownNovels(LOADED, '', 'a-z');
    expect(LOADED.map((novel) => novel.id)).toEqual(before);
  });
});

describe('library entries', () => {
  it.each([
    ['JSON text', '["Drama","Terror"]', ['Drama', 'Terror']],
    ['a list taken unchanged', ['Misterio'], ['Misterio']],
    ['empty text', '', []],
    ['missing', null, []],
    ['text that is not JSON', '{oops', []],
  ])('reads categories given as %s', (_case, stored, expected) => {
    const log = vi.spyOn(console, 'error').mockImplementation(() => {});
    expect(readTextList(stored)).toEqual(expected);
    log.mockRestore();
  });

  it('gives a novel without chapters 0 chapters and 0 words', () => {
    const entry = toSummary({
      id: 1,
      title: 'Sola',
      chapter_count: 0,
      total_word_count: null,
      categories: '',
      tags: null,
    });
    expect([entry.chapter_count, entry.total_word_count, entry.categories, entry.tags]).toEqual([0, 0, [], []]);
  });
});
