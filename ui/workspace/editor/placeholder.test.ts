import { afterEach, describe, expect, it } from 'vitest';
import Placeholder from '@tiptap/extension-placeholder';
import { Editor } from '@tiptap/react';
import { AllSelection, Selection, TextSelection } from '@tiptap/pm/state';
import { chapterExtensions, PLACEHOLDER } from './extensions';

const editors: Editor[] = [];
afterEach(() => editors.splice(0).forEach((editor) => editor.destroy()));

/** The chapter editor, or the same with the engine's own placeholder in place of ours. */
function editorOf(html: string, engine: boolean): Editor {
  const extensions = chapterExtensions().map((extension) =>
    engine && extension.name === 'placeholder' ? Placeholder.configure({ placeholder: PLACEHOLDER }) : extension,
  );
  const editor = new Editor({ extensions, content: html });
  editors.push(editor);
  return editor;
}

describe('placeholder', () => {
  it.each([
    ['an empty chapter', ''],
    ['two empty paragraphs', '<p></p><p></p>'],
    ['an empty heading', '<h2></h2>'],
    ['an empty list item', '<ul><li><p></p></li></ul>'],
    ['an empty quote', '<blockquote><p></p></blockquote>'],
    ['text and an empty paragraph', '<p>Había una vez</p><p></p>'],
    ['an empty paragraph and text', '<p></p><p>fin</p>'],
    ['a rule', '<hr>'],
    ['a line break alone', '<p><br></p>'],
  ])('marks %s at every caret position as the engine does', (_case, html) => {
    const ours = editorOf(html, false);
    const engine = editorOf(html, true);
    const selections = (doc: Editor['state']['doc']) => [
      ...Array.from({ length: doc.content.size + 1 }, (_, pos) => Selection.near(doc.resolve(pos))),
      TextSelection.create(doc, 0, doc.content.size),
      new AllSelection(doc),
    ];
    // A first transaction lets the editors add their trailing paragraph where they add one.
    for (const editor of [ours, engine]) editor.view.dispatch(editor.state.tr);
    expect(ours.getHTML()).toBe(engine.getHTML());
    const [oursSelections, engineSelections] = [selections(ours.state.doc), selections(engine.state.doc)];
    oursSelections.forEach((selection, i) => {
      ours.view.dispatch(ours.state.tr.setSelection(selection));
      engine.view.dispatch(engine.state.tr.setSelection(engineSelections[i]!));
      expect({ at: selection.anchor, html: ours.view.dom.innerHTML }).toEqual({
        at: selection.anchor,
        html: engine.view.dom.innerHTML,
      });
    });
  });

  it('shows the text on the first line of an empty chapter, and nothing once it is not editable', () => {
    const editor = editorOf('', false);
    const first = () => editor.view.dom.firstElementChild!;
    expect(first().className).toBe('is-empty is-editor-empty');
    expect(first().getAttribute('data-placeholder')).toBe(PLACEHOLDER);
    editor.setEditable(false);
    expect(first().hasAttribute('data-placeholder')).toBe(false);
  });
});
