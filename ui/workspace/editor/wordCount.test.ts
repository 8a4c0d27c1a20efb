import { afterEach, describe, expect, it } from 'vitest';
import type { Editor } from '@tiptap/react';
import { testEditor } from './testEditor';
import { countWordsInText, createDocWordCounter } from './wordCount';

let editor: Editor | undefined;
afterEach(() => editor?.destroy());

describe('word count', () => {
  it.each([
    ['two paragraphs of one word each', '<p>uno</p><p>dos</p>', 2],
    ['a non-breaking space joins two words', '<p>uno&nbsp;dos</p>', 1],
    ['a line break separates', '<p>uno<br>dos</p>', 2],
    ['formatting inside a word does not split it', '<p>pa<strong>la</strong>bra y más</p>', 3],
    [
      'list items, quotes and headings are blocks',
      '<h1>Uno</h1><ul><li><p>dos</p></li><li><p>tres</p></li></ul><blockquote><p>cuatro cinco</p></blockquote>',
      5,
    ],
    ['runs of spaces and empty paragraphs count nothing', '<p>  uno   dos  </p><p></p><hr><p>tres</p>', 3],
    ['an empty document', '', 0],
  ])('%s', (_case, html, words) => {
    editor = testEditor(html);
    const counter = createDocWordCounter();
    expect(counter(editor.state.doc)).toBe(words);
    expect(editor.storage.characterCount.words()).toBe(words);
  });

  it('splits text at plain spaces only', () => {
    expect(['uno\tdos', 'uno\u00a0dos', 'uno\u2003dos', ' uno  dos ', ''].map(countWordsInText)).toEqual([
      1, 1, 1, 2, 0,
    ]);
  });

  it.each([
    [
      'typing in the last block',
      (e: Editor) =>
        e
          .chain()
          .setTextSelection(e.state.doc.content.size - 1)
          .insertContent(' más palabras')
          .run(),
    ],
    ['typing in the first block', (e: Editor) => e.chain().setTextSelection(1).insertContent('otra ').run()],
    ['splitting a middle block', (e: Editor) => e.chain().setTextSelection(40).splitBlock().run()],
    ['joining two blocks', (e: Editor) => e.chain().setTextSelection(10).joinBackward().run()],
    ['deleting blocks across the middle', (e: Editor) => e.chain().deleteRange({ from: 20, to: 60 }).run()],
    ['replacing the whole text', (e: Editor) => e.commands.setContent('<p>solo tres palabras</p>')],
    ['an edit undone', (e: Editor) => e.chain().setTextSelection(3).insertContent('x y z ').run() && e.commands.undo()],
    ['a list item added to a list', (e: Editor) => e.chain().setTextSelection(48).splitListItem('listItem').run()],
  ])('after %s the count equals a full count', (_case, edit) => {
    editor = testEditor(
      '<p>uno dos</p><p>tres</p><p>cuatro cinco seis</p><p>siete</p><ul><li><p>ocho nueve</p></li></ul><p>diez</p>',
    );
    const counter = createDocWordCounter();
    counter(editor.state.doc);
    expect(edit(editor)).toBe(true);
    const doc = editor.state.doc;
    expect(counter(doc)).toBe(countWordsInText(doc.textBetween(0, doc.content.size, ' ', ' ')));
  });

  it('recounts only the blocks an edit replaced and stays equal to a full count', () => {
    editor = testEditor('<p>uno dos</p><p>tres</p><p>cuatro cinco seis</p>');
    const counter = createDocWordCounter();
    expect(counter(editor.state.doc)).toBe(6);
    editor.commands.setTextSelection(6);
    editor.commands.insertContent(' y otra');
    editor.commands.setTextSelection(1);
    editor.commands.splitBlock();
    const full = countWordsInText(editor.state.doc.textBetween(0, editor.state.doc.content.size, ' ', ' '));
    expect(counter(editor.state.doc)).toBe(full);
    expect(full).toBe(8);
  });
});
