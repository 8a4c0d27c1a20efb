// The lexicon underline: every stand-alone occurrence of a word of the novel's
// lexicon is decorated. Matching is per text node, without regard to case, with
// Unicode word boundaries (letters, marks and digits of every script and the
// underscore are word characters; the ends of a text node are not).
//
// Only the blocks on screen (with a margin of about a screen above and below)
// are searched and their occurrences drawn; the drawn range follows scrolling
// and resizing, and is searched anew when it moves. When the lexicon changes
// the range is searched only for the words added (the underlines of removed
// words are taken away), so adding one word to a long lexicon costs one search,
// not one per word. After an edit only the text blocks the edit touched are
// searched again, and the other decorations are mapped through the edit. Every
// drawn underline is an element in the editable area, and the browser walks all
// elements before the caret on each keystroke, so underlining a whole long
// chapter made typing at its end slow; searching it whole made opening it slow.

import { Extension } from '@tiptap/react';
import type { Node as PmNode } from '@tiptap/pm/model';
import { Plugin, PluginKey, type EditorState, type Transaction } from '@tiptap/pm/state';
import { Decoration, DecorationSet, type EditorView } from '@tiptap/pm/view';
import { canMeasureLayout, visibleRange } from './visibleBlocks';

export const LEXICON_STYLE = 'border-bottom: 2px dotted #10b981; cursor: help;';
export const LEXICON_TITLE = 'Palabra en el Lexicón de la Obra';

const WORD_CHAR = '[\\p{L}\\p{M}\\p{N}_]';
// Only the characters with a meaning outside a character class are escaped: with
// the u flag an escaped character that has no meaning ("\-") is an error.
const escapePattern = (word: string) => word.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');

/** One search pattern per non-empty word, in list order. */
export function lexiconPatterns(words: readonly string[]): RegExp[] {
  return wordPatterns(words).map(({ pattern }) => pattern);
}

/** A lexicon word and its search pattern. */
interface WordPattern {
  word: string;
  pattern: RegExp;
}

function wordPatterns(words: readonly string[]): WordPattern[] {
  return words
    .filter((word) => word.length > 0)
    .map((word) => ({ word, pattern: new RegExp(`(?<!${WORD_CHAR})${escapePattern(word)}(?!${WORD_CHAR})`, 'giu') }));
}

/** [start, end) of every match of one pattern in the text. */
function matchesOf(text: string, pattern: RegExp, into: (start: number, end: number) => void): void {
  pattern.lastIndex = 0;
  for (let match = pattern.exec(text); match; match = pattern.exec(text)) {
    if (match[0].length === 0) {
      pattern.lastIndex++;
      continue;
    }
    into(match.index, match.index + match[0].length);
  }
}

/** [start, end) of every match of the patterns in the text, per pattern in order. */
export function findLexiconMatches(text: string, patterns: readonly RegExp[]): Array<[number, number]> {
  const found: Array<[number, number]> = [];
  for (const pattern of patterns) matchesOf(text, pattern, (start, end) => found.push([start, end]));
  return found;
}

const attributes = { style: LEXICON_STYLE, spellcheck: 'false', title: LEXICON_TITLE };

/**
 * Decorations of the text nodes inside [from, to) of the document, which must
 * be a run of whole text blocks. Each carries its word, so that removing the
 * word removes its underlines.
 */
function decorate(doc: PmNode, from: number, to: number, patterns: readonly WordPattern[], into: Decoration[]): void {
  doc.nodesBetween(from, to, (node, pos) => {
    if (!node.isText) return true;
    const text = node.text ?? '';
    for (const { word, pattern } of patterns) {
      matchesOf(text, pattern, (start, end) =>
        into.push(Decoration.inline(pos + start, pos + end, attributes, { word })),
      );
    }
    return false;
  });
}

/** A range [from, to] of the document. */
type Range = readonly [number, number];

interface LexiconState {
  words: readonly string[];
  patterns: WordPattern[];
  /** The range whose occurrences are drawn; null draws all (where nothing can be measured). */
  drawnRange: Range | null;
  /** The occurrences in the drawn range. */
  drawn: DecorationSet;
}

/** What a lexicon transaction carries: new words, or a new drawn range. */
type LexiconMeta = { words: readonly string[] } | { drawnRange: Range };

export const lexiconKey = new PluginKey<LexiconState>('lexiconHighlight');

const overlaps = (range: Range | null) => (decoration: Decoration) =>
  !range || (decoration.to >= range[0] && decoration.from <= range[1]);

/** The occurrences of the words in the range (the whole document when it is null). */
function found(doc: PmNode, patterns: readonly WordPattern[], range: Range | null): Decoration[] {
  if (patterns.length === 0) return [];
  const decorations: Decoration[] = [];
  decorate(doc, range ? range[0] : 0, range ? range[1] : doc.content.size, patterns, decorations);
  return decorations.filter(overlaps(range));
}

function stateFor(doc: PmNode, words: readonly string[], drawnRange: Range | null): LexiconState {
  const patterns = wordPatterns(words);
  return { words, patterns, drawnRange, drawn: DecorationSet.create(doc, found(doc, patterns, drawnRange)) };
}

/** The state for a new word list: the removed words' underlines taken away, the drawn range searched for the added ones. */
function changedWords(doc: PmNode, state: LexiconState, words: readonly string[]): LexiconState {
  const before = new Set(state.words);
  const after = new Set(words);
  const removed = new Set(state.words.filter((word) => !after.has(word)));
  const added = wordPatterns(words.filter((word) => !before.has(word)));
  let drawn = state.drawn;
  if (removed.size > 0)
    drawn = drawn.remove(drawn.find(undefined, undefined, (spec: { word?: string }) => removed.has(spec.word ?? '')));
  if (added.length > 0) drawn = drawn.add(doc, found(doc, added, state.drawnRange));
  return { ...state, words, patterns: wordPatterns(words), drawn };
}

/** The text blocks of the new document that the transaction's steps touched, as [from, to) ranges. */
function touchedBlocks(tr: Transaction): Array<[number, number]> {
  const ranges: Array<[number, number]> = [];
  tr.mapping.maps.forEach((map, index) => {
    const rest = tr.mapping.slice(index + 1);
    map.forEach((_oldStart, _oldEnd, newStart, newEnd) => {
      ranges.push([rest.map(newStart, -1), rest.map(newEnd, 1)]);
    });
  });
  const doc = tr.doc;
  const blocks: Array<[number, number]> = [];
  for (const [from, to] of ranges) {
    const start = Math.max(0, Math.min(from, doc.content.size));
    const end = Math.max(start, Math.min(to, doc.content.size));
    doc.nodesBetween(start, end, (node, pos) => {
      if (node.isTextblock) {
        blocks.push([pos, pos + node.nodeSize]);
        return false;
      }
      return true;
    });
  }
  return blocks;
}

const byStart = (a: Decoration, b: Decoration) => a.from - b.from || a.to - b.to;

/** Whether two lists of underlines cover the same words at the same places. */
function sameUnderlines(a: Decoration[], b: Decoration[]): boolean {
  if (a.length !== b.length) return false;
  const [left, right] = [[...a].sort(byStart), [...b].sort(byStart)];
  return left.every((decoration, i) => {
    const other = right[i]!;
    const word = (decoration.spec as { word?: string }).word;
    return (
      decoration.from === other.from && decoration.to === other.to && word === (other.spec as { word?: string }).word
    );
  });
}

/** The drawn occurrences mapped through the edit, with the touched blocks searched again; the drawn range grows with text typed at its ends. */
function mappedState(state: LexiconState, tr: Transaction): LexiconState {
  const old = state.drawnRange;
  const drawnRange: Range | null = old && [tr.mapping.map(old[0], -1), tr.mapping.map(old[1], 1)];
  let drawn = state.drawn.map(tr.mapping, tr.doc);
  for (const [from, to] of state.patterns.length > 0 ? touchedBlocks(tr) : []) {
    if (drawnRange && (to < drawnRange[0] || from > drawnRange[1])) continue;
    const decorations: Decoration[] = [];
    decorate(tr.doc, from, to, state.patterns, decorations);
    const fresh = decorations.filter(overlaps(drawnRange));
    const mapped = drawn.find(from, to);
    // Most keys leave a block's underlines where the mapping put them; adding to
    // the set walks every block of the document, so it is only changed when they moved.
    if (!sameUnderlines(mapped, fresh)) drawn = drawn.remove(mapped).add(tr.doc, fresh);
  }
  return { ...state, drawnRange, drawn };
}

/**
 * The range first drawn where the area can be measured: the opening blocks,
 * where a chapter opens, enough for a screen and its margins as a rule, so that
 * the first measurement finds them drawn and the view is not drawn twice.
 */
const OPENING_BLOCKS = 100;

function openingRange(doc: PmNode): Range {
  let end = 0;
  for (let i = 0; i < Math.min(OPENING_BLOCKS, doc.childCount); i++) end += doc.child(i).nodeSize;
  return [0, end];
}

/** Less than this much of a screen beyond the drawn range, and the range is measured anew... */
const KEEP_MARGIN = 0.5;
/** ...to reach this much of a screen above and below the visible part. */
const DRAW_MARGIN = 1.5;

const covers = (outer: Range, inner: Range) => outer[0] <= inner[0] && inner[1] <= outer[1];

/** Keeps the drawn range around the visible blocks while the page scrolls and the area changes size. */
function followVisibleBlocks(view: EditorView) {
  const update = () => {
    const state = lexiconKey.getState(view.state);
    if (view.isDestroyed || view.composing || !state?.drawnRange) return;
    const needed = visibleRange(view, window.innerHeight * KEEP_MARGIN);
    if (!needed || covers(state.drawnRange, needed)) return;
    const drawnRange = visibleRange(view, window.innerHeight * DRAW_MARGIN) ?? needed;
    // Redrawing also puts the editor's selection back into the page. A scroll
    // may come from a selection change the editor has not read yet (Ctrl+End),
    // so have it read the page's selection first, as on the browser's own event.
    if (view.hasFocus()) view.dom.ownerDocument.dispatchEvent(new Event('selectionchange'));
    view.dispatch(setDrawnRange(view.state, drawnRange));
  };
  const resized = new ResizeObserver(update);
  resized.observe(view.dom);
  window.addEventListener('scroll', update, { capture: true, passive: true });
  window.addEventListener('resize', update);
  return {
    destroy() {
      resized.disconnect();
      window.removeEventListener('scroll', update, { capture: true });
      window.removeEventListener('resize', update);
    },
  };
}

/** The extension; the lexicon words are given when it is created and changed with setLexiconWords. */
export const LexiconHighlight = Extension.create<{ words: readonly string[] }>({
  name: 'lexiconHighlight',
  addOptions: () => ({ words: [] }),
  addProseMirrorPlugins() {
    const initial = this.options.words;
    return [
      new Plugin<LexiconState>({
        key: lexiconKey,
        state: {
          // Where the area can be measured, the drawn range follows the screen from its first measurement on.
          init: (_config, state) => stateFor(state.doc, initial, canMeasureLayout ? openingRange(state.doc) : null),
          apply(tr, value, _old, next) {
            const meta = tr.getMeta(lexiconKey) as LexiconMeta | undefined;
            const mapped = tr.docChanged ? mappedState(value, tr) : value;
            if (meta && 'words' in meta) return changedWords(next.doc, mapped, meta.words);
            if (meta && 'drawnRange' in meta) {
              const drawnRange = meta.drawnRange;
              return {
                ...mapped,
                drawnRange,
                drawn: DecorationSet.create(next.doc, found(next.doc, mapped.patterns, drawnRange)),
              };
            }
            return mapped;
          },
        },
        view: (view) => (canMeasureLayout ? followVisibleBlocks(view) : {}),
        props: {
          decorations: (state) => lexiconKey.getState(state)?.drawn ?? DecorationSet.empty,
        },
      }),
    ];
  },
});

/** A transaction that replaces the lexicon; it keeps the document, the selection and the undo history. */
export function setLexiconWords(state: EditorState, words: readonly string[]): Transaction {
  return state.tr.setMeta(lexiconKey, { words } satisfies LexiconMeta).setMeta('addToHistory', false);
}

/** A transaction that draws the occurrences inside [from, to] only, the blocks on screen. */
export function setDrawnRange(state: EditorState, drawnRange: Range): Transaction {
  return state.tr.setMeta(lexiconKey, { drawnRange } satisfies LexiconMeta).setMeta('addToHistory', false);
}

/** Whether the words differ from the ones the editor underlines now. */
export function lexiconChanged(state: EditorState, words: readonly string[]): boolean {
  const current = lexiconKey.getState(state)?.words ?? [];
  return current.length !== words.length || current.some((word, i) => word !== words[i]);
}
