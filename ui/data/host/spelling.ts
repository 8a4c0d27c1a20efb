// The host's spell checker, set up when a page first needs it: the writing session asks with the
// novel's language, and the first text field a page focuses asks with the usual languages.

import { invoke, isDesktopHost } from '../bridge';
import { logFailure } from '../failure';

/** A language tag the host takes ("es-MX", "en", "es_ES"). */
const LANGUAGE_TAG = /^[a-z]{2,3}([-_][A-Z]{2})?$/;

/** The language last asked for in this page load ('' for the usual ones); null before any. */
let asked: string | null = null;

/**
 * Turns the spell checker on, with the given language's dictionary first. Asks the host once
 * per language; without a language, only when nothing was asked yet.
 */
export function startSpellChecking(language?: string): void {
  const wanted = language && LANGUAGE_TAG.test(language) ? language : '';
  if (!isDesktopHost() || asked === wanted || (asked !== null && !wanted)) return;
  asked = wanted;
  invoke<null>('plugin:spelling|start', wanted ? { language: wanted } : {}).catch((error: unknown) => {
    logFailure('Error starting the spell checker:', error);
  });
}

/** A field the spell checker works in: text typed into it, spell checking not turned off for it. */
function checksSpelling(target: EventTarget | null): boolean {
  if (!(target instanceof HTMLElement)) return false;
  if (target.closest('[spellcheck]')?.getAttribute('spellcheck') === 'false') return false;
  if (target instanceof HTMLTextAreaElement) return true;
  if (target instanceof HTMLInputElement) return target.type === 'text' || target.type === 'search';
  return target.isContentEditable || target.getAttribute('contenteditable') === 'true';
}

/** Starts the spell checker when a spell-checked field of the page first gets the focus; returns the watch's end. */
export function startSpellCheckingOnFirstField(): () => void {
  const onFocus = (event: FocusEvent) => {
    if (!checksSpelling(event.target)) return;
    document.removeEventListener('focusin', onFocus, true);
    startSpellChecking();
  };
  document.addEventListener('focusin', onFocus, true);
  return () => document.removeEventListener('focusin', onFocus, true);
}
