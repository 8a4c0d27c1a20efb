import { describe, expect, it } from 'vitest';
import { parseNovelId } from './novelId';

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
