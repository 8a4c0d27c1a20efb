// The lexicon underline: every stand-alone occurrence of a word of the novel's
// lexicon is decorated. Matching is per text node, without regard to case, with
// Unicode word boundaries (letters, marks and digits of every script and the
// underscore are word characters; the ends of a text node are not).
//
// The whole document is searched when the editor is created and when the
// lexicon changes; after an edit only the text blocks the edit touched are
// searched again, and the other decorations are mapped through the edit.

import { Extension } from '@tiptap/react';
import type { Node as PmNode } from '@tiptap/pm/model';
import { Plugin, PluginKey, type EditorState, type Transaction } from '@tiptap/pm/state';
import { Decoration, DecorationSet } from '@tiptap/pm/view';

export const LEXICON_STYLE = 'border-bottom: 2px dotted #10b981; cursor: help;';
export const LEXICON_TITLE = 'Palabra en el Lexicón de la Obra';

const WORD_CHAR = '[\\p{L}\\p{M}\\p{N}_]';
const escapePattern = (word: string) => word.replace(/[.*+?^${}()|[\]\\/-]/g, '\\$&');

/** One search pattern per non-empty word, in list order. */
export function lexiconPatterns(words: readonly string[]): RegExp[] {
  return words
    .filter((word) => word.length > 0)
    .map((word) => new RegExp(`(?<!${WORD_CHAR})${escapePattern(word)}(?!${WORD_CHAR})`, 'giu'));
}

/** [start, end) of every match of the patterns in the text, per pattern in order. */
export function findLexiconMatches(text: string, patterns: readonly RegExp[]): Array<[number, number]> {
  const found: Array<[number, number]> = [];
  for (const pattern of patterns) {
    pattern.lastIndex = 0;
    for (let match = pattern.exec(text); match; match = pattern.exec(text)) {
      if (match[0].length === 0) {
        pattern.lastIndex++;
        continue;
      }
      found.push([match.index, match.index + match[0].length]);
    }
  }
  return found;
}

const attributes = { style: LEXICON_STYLE, spellcheck: 'false', title: LEXICON_TITLE };

/** Decorations of the text nodes inside [from, to) of the document, which must be a run of whole text blocks. */
function decorate(doc: PmNode, from: number, to: number, patterns: readonly RegExp[], into: Decoration[]): void {
  doc.nodesBetween(from, to, (node, pos) => {
    if (!node.isText) return true;
    for (const [start, end] of findLexiconMatches(node.text ?? '', patterns)) {
      into.push(Decoration.inline(pos + start, pos + end, attributes));
    }
    return false;
  });
}

interface LexiconState {
  words: readonly string[];
  patterns: RegExp[];
  decorations: DecorationSet;
}

export const lexiconKey = new PluginKey<LexiconState>('lexiconHighlight');

function fullState(doc: PmNode, words: readonly string[]): LexiconState {
  const patterns = lexiconPatterns(words);
  if (patterns.length === 0) return { words, patterns, decorations: DecorationSet.empty };
  const found: Decoration[] = [];
  decorate(doc, 0, doc.content.size, patterns, found);
  return { words, patterns, decorations: DecorationSet.create(doc, found) };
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

function mappedState(state: LexiconState, tr: Transaction): LexiconState {
  let decorations = state.decorations.map(tr.mapping, tr.doc);
  for (const [from, to] of touchedBlocks(tr)) {
    const found: Decoration[] = [];
    decorate(tr.doc, from, to, state.patterns, found);
    decorations = decorations.remove(decorations.find(from, to)).add(tr.doc, found);
  }
  return { ...state, decorations };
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
          init: (_config, state) => fullState(state.doc, initial),
          apply(tr, value, _old, next) {
            const words = tr.getMeta(lexiconKey) as readonly string[] | undefined;
            if (words) return fullState(next.doc, words);
            if (!tr.docChanged || value.patterns.length === 0) return value;
            return mappedState(value, tr);
          },
        },
        props: {
          decorations: (state) => lexiconKey.getState(state)?.decorations ?? DecorationSet.empty,
        },
      }),
    ];
  },
});

/** A transaction that replaces the lexicon; it keeps the document, the selection and the undo history. */
export function setLexiconWords(state: EditorState, words: readonly string[]): Transaction {
  return state.tr.setMeta(lexiconKey, words).setMeta('addToHistory', false);
}

/** Whether the words differ from the ones the editor underlines now. */
export function lexiconChanged(state: EditorState, words: readonly string[]): boolean {
  const current = lexiconKey.getState(state)?.words ?? [];
  return current.length !== words.length || current.some((word, i) => word !== words[i]);
}
