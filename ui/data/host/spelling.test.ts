import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { installBridge, removeBridge } from '../testing/fakeHost';

// The module remembers what it asked for during a page load: each test loads it anew.
async function load() {
  vi.resetModules();
  return import('./spelling');
}

let invoke: ReturnType<typeof installBridge>;
let stopWatching = () => {};
const asked = () => invoke.mock.calls.map(([, args]) => args);

beforeEach(() => {
  invoke = installBridge(() => null);
});

afterEach(() => {
  stopWatching();
  removeBridge();
  document.body.innerHTML = '';
});

describe('the spell checker is started', () => {
  it('by the writing session with its language, once per language; no language or a bad tag asks only first', async () => {
    const { startSpellChecking } = await load();
    startSpellChecking('es-ES');
    startSpellChecking('es-ES');
    startSpellChecking();
    startSpellChecking('en-US');
    startSpellChecking('Español; DROP');
    expect(invoke.mock.calls.every(([cmd]) => cmd === 'plugin:spelling|start')).toBe(true);
    expect(asked()).toEqual([{ language: 'es-ES' }, { language: 'en-US' }]);
  });

  it.each([
    ['<textarea></textarea>', true],
    ['<input type="text">', true],
    ['<input type="search">', true],
    ['<div contenteditable="true"></div>', true],
    ['<input type="number">', false],
    ['<input type="email">', false],
    ['<button>Guardar</button>', false],
    ['<textarea spellcheck="false"></textarea>', false],
    ['<div spellcheck="false"><input type="text"></div>', false],
  ])('by the first focus of %s: %s', async (html, starts) => {
    const { startSpellCheckingOnFirstField } = await load();
    stopWatching = startSpellCheckingOnFirstField();
    document.body.innerHTML = html;
    const field = document.body.querySelector('textarea, input, div[contenteditable], button') as HTMLElement;
    field.tabIndex = 0;
    field.focus();
    expect(asked()).toEqual(starts ? [{}] : []);
  });

  it('only once for every field of the page, and never outside the host', async () => {
    const { startSpellCheckingOnFirstField } = await load();
    stopWatching = startSpellCheckingOnFirstField();
    document.body.innerHTML = '<textarea></textarea><input type="text">';
    for (const field of document.body.querySelectorAll<HTMLElement>('textarea, input')) field.focus();
    expect(asked()).toEqual([{}]);

    removeBridge();
    const outside = await load();
    outside.startSpellChecking('es-MX');
    expect(asked()).toEqual([{}]);
  });
});
