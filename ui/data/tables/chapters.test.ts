import { describe, expect, it } from 'vitest';
import { CHAPTER_FIELDS, checkedChapterField, storedFieldValue } from './chapters';

describe('single-field chapter writes', () => {
  it.each(CHAPTER_FIELDS)('allow the column %s', (field) => {
    expect(checkedChapterField(field)).toBe(field);
  });

  it.each([
    ['another real column', 'word_count'],
    ['the id', 'id'],
    ['a statement tail', 'title = NULL, status'],
    ['a different case', 'Title'],
    ['a padded name', ' title'],
    ['an inherited property name', 'constructor'],
    ['no text at all', 42],
    ['nothing', undefined],
  ])('refuse %s', (_case, field) => {
    expect(() => checkedChapterField(field)).toThrow(/not a chapter field/);
  });

  it.each([
    ['characters', [3, 1], '[3,1]'],
    ['characters', 'not a list', '[]'],
    ['tension_level', '4', 4],
    ['title', 'Capítulo «uno»', 'Capítulo «uno»'],
  ] as const)('store %s %j as %j', (field, value, stored) => {
    expect(storedFieldValue(field, value)).toEqual(stored);
  });
});
