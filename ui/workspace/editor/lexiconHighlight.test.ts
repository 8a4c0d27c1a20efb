import { afterEach, describe, expect, it } from 'vitest';
import type { Editor } from '@tiptap/react';
import { DecorationSet } from '@tiptap/pm/view';
import {
  findLexiconMatches,
  lexiconKey,
  lexiconPatterns,
  setDrawnRange,
  setLexiconWords,
  LEXICON_STYLE,
} from './lexiconHighlight';
import { testEditor } from './testEditor';
import { LEXICON_NAMES as NAMES } from './testing/lexiconNames';

let editor: Editor | undefined;
afterEach(() => editor?.destroy());

const matchedTexts = (text: string, words: string[]) =>
  findLexiconMatches(text, lexiconPatterns(words)).map(([from, to]) => text.slice(from, to));

/** The underlined texts of the editor (inside [from, to] when given), in document order. */
function underlined(current: Editor, from?: number, to?: number): string[] {
  const set = lexiconKey.getState(current.state)?.drawn ?? DecorationSet.empty;
  return set
    .find(from, to)
    .sort((a, b) => a.from - b.from)
    .map((decoration) => `${decoration.from}:${current.state.doc.textBetween(decoration.from, decoration.to)}`);
}

/** What a full search finds: the underlines of a fresh editor on the same text, which draws all of it. */
function searchedAfresh(current: Editor, words: string[], from?: number, to?: number): string[] {
  const fresh = testEditor(current.getHTML(), words);
  try {
    return underlined(fresh, from, to);
  } finally {
    fresh.destroy();
  }
}

const texts = (found: string[]) => found.map((entry) => entry.slice(entry.indexOf(':') + 1));

describe('lexicon matching', () => {
  it.each([
    [
      'accented ends stand alone before a space or a full stop',
      'Éowyn llegó. Vio a Éowyn.',
      ['éowyn'],
      ['Éowyn', 'Éowyn'],
    ],
    ['accented letters inside a longer word do not match', 'Árbolédo y árbolé', ['árbolé'], ['árbolé']],
    ['a word ending in an accent is not found inside a longer word', 'Tomé tomées', ['tomé'], ['Tomé']],
    ['case does not matter', 'SILMAR silmar Silmar', ['Silmar'], ['SILMAR', 'silmar', 'Silmar']],
    [
      'full stops and parentheses match literally',
      'Dr.X vino; DrYX no. (Ka) también',
      ['Dr.X', '(Ka)'],
      ['Dr.X', '(Ka)'],
    ],
    ['digits and underscores are word characters', 'Ka2 Ka_ Ka', ['Ka'], ['Ka']],
    ['letters of other scripts are word characters', 'Мирный мир', ['мир'], ['мир']],
    ['words keep list order and may overlap', 'Gran Ría', ['Gran Ría', 'Ría'], ['Gran Ría', 'Ría']],
  ])('%s', (_case, text, words, expected) => {
    expect(matchedTexts(text, words)).toEqual(expected);
  });

  it.each(NAMES)('builds a pattern for %s and finds it alone, not inside a longer word', (name) => {
    expect(() => lexiconPatterns([name])).not.toThrow();
    const text = `Vio ${name}, y ${name.toUpperCase()}; no x${name}x.`;
    expect(matchedTexts(text, [name])).toEqual([name, name.toUpperCase()]);
  });

  it('a whole lexicon of such names underlines each where it stands in a fresh editor', () => {
    const html = `<p>${NAMES.map((name) => name.replace(/&/g, '&amp;').replace(/</g, '&lt;')).join(' · ')}</p>`;
    editor = testEditor(html, NAMES);
    expect(texts(underlined(editor))).toEqual(expect.arrayContaining(NAMES));
  });

  it('matches within one text node only and decorates with the lexicon look', () => {
    editor = testEditor('<p>Vio a <strong>Ar</strong>wen y a Arwen.</p>', ['arwen', 'Ar']);
    expect(texts(underlined(editor))).toEqual(['Ar', 'Arwen']);
    const [decoration] = lexiconKey.getState(editor.state)!.drawn.find();
    expect((decoration as unknown as { type: { attrs: Record<string, string> } }).type.attrs).toEqual({
      style: LEXICON_STYLE,
      spellcheck: 'false',
      title: 'Palabra en el Lexicón de la Obra',
    });
  });
});

describe('lexicon decorations while editing', () => {
  const paragraphs = ['Lirael cruzó el Vado.', 'Nadie vio a Lirael.', 'El Vado de Lirael, otra vez.'];

  it('after each edit equal the decorations of a full search', () => {
    editor = testEditor(paragraphs.map((p) => `<p>${p}</p>`).join(''), ['Lirael', 'vado']);
    const edits: Array<(current: Editor) => void> = [
      (e) => e.chain().setTextSelection(3).insertContent('x').run(), // breaks the first Lirael
      (e) => e.chain().setTextSelection({ from: 3, to: 4 }).deleteSelection().run(), // mends it
      (e) => e.chain().setTextSelection(2).splitBlock().run(), // splits the word across blocks
      (e) => e.chain().setTextSelection(2).joinBackward().run(), // joins the blocks again
      (e) => e.chain().setTextSelection(38).insertContent('s').run(), // typed before an underlined word
      (e) => e.chain().setTextSelection(39).insertContent(' ').run(), // which stands alone again
      (e) => e.chain().setTextSelection(42).insertContent('x').run(), // typed inside it
      (e) => e.chain().setTextSelection({ from: 42, to: 43 }).deleteSelection().run(),
      (e) => e.chain().setTextSelection(46).insertContent('n').run(), // typed right after it
      (e) => e.chain().setTextSelection({ from: 46, to: 47 }).deleteSelection().run(),
      (e) => e.chain().setTextSelection(47).insertContent(' y más').run(), // typed in its block, after it
      (e) =>
        e
          .chain()
          .setTextSelection(e.state.doc.content.size - 1)
          .insertContent(' Lirael')
          .run(),
      (e) => e.chain().setTextSelection({ from: 1, to: 8 }).toggleBold().run(), // a mark splits the text node
      (e) => e.chain().undo().run(),
      (e) => e.chain().setContent('<p>El vado.</p><p>Lirael</p>').run(),
    ];
    for (const edit of edits) {
      edit(editor);
      expect(underlined(editor)).toEqual(searchedAfresh(editor, ['Lirael', 'vado']));
    }
  });

  it('a new lexicon underlines anew and keeps document, selection and undo history', () => {
    editor = testEditor('<p>Vio a Nimra.</p>');
    editor.chain().setTextSelection(13).insertContent(' Otra').run();
    const before = { html: editor.getHTML(), selection: editor.state.selection.toJSON() };
    expect(underlined(editor)).toEqual([]);
    editor.view.dispatch(setLexiconWords(editor.state, ['nimra']));
    expect(texts(underlined(editor))).toEqual(['Nimra']);
    expect({ html: editor.getHTML(), selection: editor.state.selection.toJSON() }).toEqual(before);
    editor.commands.undo();
    expect(editor.getHTML()).toBe('<p>Vio a Nimra.</p>');
  });
  it('a changed lexicon underlines as a fresh editor with that lexicon would: words added, removed, both', () => {
    const html = '<p>Lirael cruzó el vado con Nimra; lirael y NIMRA.</p><p>El <em>vado</em> de Lirael.</p>';
    editor = testEditor(html, ['Lirael']);
    for (const words of [['Lirael', 'vado'], ['vado', 'Nimra', 'lirael'], ['Nimra'], [], ['Lirael', 'Nimra']]) {
      editor.view.dispatch(setLexiconWords(editor.state, words));
      const fresh = testEditor(html, words);
      expect({ words, shown: underlined(editor) }).toEqual({ words, shown: underlined(fresh) });
      fresh.destroy();
    }
  });
});

describe('drawn occurrences', () => {
  it('are those of the drawn range, which follows edits and grows with text typed at its end', () => {
    const text = (n: number) => `<p>Lirael ${n} y Lirael.</p>`;
    let words = ['Lirael'];
    editor = testEditor([1, 2, 3, 4].map(text).join(''), words);
    expect(underlined(editor)).toHaveLength(8); // nothing measured in a test DOM: all drawn
    const second = editor.state.doc.child(0).nodeSize;
    editor.view.dispatch(setDrawnRange(editor.state, [second + 1, second + editor.state.doc.child(1).nodeSize - 1]));
    const drawnMatchesRange = () => {
      const [from, to] = lexiconKey.getState(editor!.state)!.drawnRange!;
      expect(underlined(editor!)).toEqual(searchedAfresh(editor!, words, from, to));
      return underlined(editor!).length;
    };
    expect(drawnMatchesRange()).toBe(2);
    const endOfSecond = () => editor!.state.doc.child(0).nodeSize + editor!.state.doc.child(1).nodeSize - 1;
    const edits: Array<[(current: Editor) => void, number]> = [
      [(e) => e.chain().setTextSelection(1).insertContent('Lirael ').run(), 2], // before the range
      [(e) => e.chain().setTextSelection(endOfSecond()).insertContent(' Lirael').run(), 3], // at its end
      [(e) => e.chain().setTextSelection(endOfSecond()).splitBlock().insertContent('Lirael').run(), 4],
      [
        (e) =>
          e
            .chain()
            .setTextSelection(e.state.doc.content.size - 1)
            .insertContent(' Lirael')
            .run(),
        4,
      ], // after it
      [(e) => e.chain().undo().run(), 4],
    ];
    for (const [edit, drawn] of edits) {
      edit(editor);
      expect(drawnMatchesRange()).toBe(drawn);
    }
    words = ['lirael', 'y'];
    editor.view.dispatch(setLexiconWords(editor.state, words));
    expect(drawnMatchesRange()).toBe(5);
    expect(searchedAfresh(editor, words)).toHaveLength(15);

    // Moving the range searches the blocks it reaches.
    editor.view.dispatch(setDrawnRange(editor.state, [1, editor.state.doc.content.size - 1]));
    expect(drawnMatchesRange()).toBe(15);
  });
});
