import { describe, expect, it } from 'vitest';
import { parseDailyGoal } from './dailyGoal';
import { draftOf, EMPTY_FORM, formOf, splitTags, toggleCategory } from './novelForm';
import { withToast } from './toastList';

describe('toast list', () => {
  it('ignores a text already showing and takes it again once it has gone', () => {
    const one = withToast([], 'Guardado', 'success', 3000);
    const same = withToast(one, 'Guardado', 'error', 5000);
    expect(same).toBe(one);
    const two = withToast(one, 'Otro', 'info', 3000);
    expect(two.map((t) => t.message)).toEqual(['Guardado', 'Otro']);
    expect(new Set(two.map((t) => t.id)).size).toBe(2);
    const again = withToast(two.slice(1), 'Guardado', 'success', 3000);
    expect(again.map((t) => t.message)).toEqual(['Otro', 'Guardado']);
  });
});

describe('daily goal text', () => {
  it.each([
    ['750', 750],
    ['1500abc', 1500],
    ['12.7', 12],
    ['0', null],
    ['-5', null],
    ['', null],
    ['abc', null],
  ])('%j gives %j', (text, goal) => {
    expect(parseDailyGoal(text)).toBe(goal);
  });
});

describe('create-novel form', () => {
  it.each([
    ['a, b,, c, ,  ', ['a', 'b', 'c']],
    ['Futurista,Cyberpunk', ['Futurista', 'Cyberpunk']],
    ['', []],
    [' , ,', []],
  ])('tags %j are %j', (text, tags) => {
    expect(splitTags(text)).toEqual(tags);
  });

  it('keeps categories in the order they were switched on and removes one on a second click', () => {
    let chosen = toggleCategory([], 'Drama');
    chosen = toggleCategory(chosen, 'Terror');
    expect(chosen).toEqual(['Drama', 'Terror']);
    expect(toggleCategory(chosen, 'Drama')).toEqual(['Terror']);
  });

  it('gives an empty saga text when the switch is on without a name, null when it is off', () => {
    expect(draftOf({ ...EMPTY_FORM, title: 'T', isSaga: true }).saga).toBe('');
    expect(draftOf({ ...EMPTY_FORM, title: 'T', sagaName: 'Vieja' }).saga).toBeNull();
  });

  it('fills the form from a novel being edited: stored category text, tag list or tag text', () => {
    const stored = formOf({ title: 'N', categories: '["Drama"]', tags: ['a', 'b'], saga: 'Ciclo' });
    expect(stored).toMatchObject({ title: 'N', categories: ['Drama'], tags: 'a, b', isSaga: true, sagaName: 'Ciclo' });
    expect(formOf({ title: 'N', tags: 'x, y', saga: null })).toMatchObject({
      tags: 'x, y',
      isSaga: false,
      sagaName: '',
    });
    expect(formOf(undefined)).toEqual(EMPTY_FORM);
  });
});
