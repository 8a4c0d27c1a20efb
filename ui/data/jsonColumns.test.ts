import { afterEach, describe, expect, it, vi } from 'vitest';
import { isRecord, readObject, readTextList } from './jsonColumns';

afterEach(() => vi.restoreAllMocks());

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

describe('readObject', () => {
  it.each([
    ['{"lore":"x"}', { lore: 'x' }],
    [{ lore: 'x' }, { lore: 'x' }],
    ['[1,2]', {}],
    [['x'], {}],
    ['"texto"', {}],
    ['', {}],
    ['  ', {}],
    ['{roto', {}],
    [null, {}],
  ])('%j reads as %j, logged only without quiet', (stored, expected) => {
    const logged = vi.spyOn(console, 'error').mockImplementation(() => {});
    expect(readObject(stored, { quiet: true })).toEqual(expected);
    expect(logged).not.toHaveBeenCalled();
    expect(readObject(stored)).toEqual(expected);
  });

  it('logs text that does not parse unless quiet', () => {
    const logged = vi.spyOn(console, 'error').mockImplementation(() => {});
    readObject('{roto');
    expect(logged).toHaveBeenCalled();
  });
});

it.each([
  [{}, true],
  [{ a: 1 }, true],
  [[], false],
  [null, false],
  ['{}', false],
  [3, false],
])('isRecord(%j) is %s', (value, expected) => {
  expect(isRecord(value)).toBe(expected);
});
