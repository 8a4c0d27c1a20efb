import { describe, expect, it } from 'vitest';
import { readTextList } from './jsonColumns';

describe('readTextList', () => {
  it.each([
    ['["Fantasía","Épica"]', ['Fantasía', 'Épica']],
    [['Fantasía'], ['Fantasía']],
    ['[{"nombre":"Fantasía"},"Épica",["x"],null]', ['Épica']],
    ['[7,true]', ['7', 'true']],
    ['{"a":1}', []],
    ['no es JSON', []],
    [null, []],
  ])('%j reads as %j', (stored, expected) => {
    expect(readTextList(stored)).toEqual(expected);
  });
});
