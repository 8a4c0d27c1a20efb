import { describe, expect, it } from 'vitest';
import { CHAPTER_FIELDS, checkedChapterField, storedFieldValue } from './chapterFields';
import { parseNovelId } from './novelId';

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

describe('the novel id of the address', () => {
  it.each([
    ['7', 7],
    ['0012', 12],
    ['0', null],
    ['-3', null],
    ['3.5', null],
    ['1e3', null],
    [' 7', null],
    ['7abc', null],
    ['', null],
    [null, null],
    ['99999999999999999999', null],
  ])('%j reads as %j', (text, id) => {
    expect(parseNovelId(text)).toBe(id);
  });
});
