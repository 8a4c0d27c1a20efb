import { afterEach, describe, expect, it } from 'vitest';
import type { Editor } from '@tiptap/react';
import { AllSelection, NodeSelection, TextSelection } from '@tiptap/pm/state';
import { activeFormats } from './activeFormats';
import { testEditor } from './testEditor';

let editor: Editor | undefined;
afterEach(() => editor?.destroy());

/** The same formats asked of the engine's own test. */
const engineFormats = (current: Editor) => ({
  bold: current.isActive('bold'),
  italic: current.isActive('italic'),
  underline: current.isActive('underline'),
  strike: current.isActive('strike'),
  left: current.isActive({ textAlign: 'left' }),
  center: current.isActive({ textAlign: 'center' }),
  right: current.isActive({ textAlign: 'right' }),
  justify: current.isActive({ textAlign: 'justify' }),
  h1: current.isActive('heading', { level: 1 }),
  h2: current.isActive('heading', { level: 2 }),
  h3: current.isActive('heading', { level: 3 }),
});

const HTML =
  '<p style="text-align: left">uno <u>dos</u></p><h1 style="text-align: center">Título</h1><p style="text-align: right"><strong>negrita</strong> y <em>cursiva</em></p>' +
  '<h2>Dos</h2><ul><li><p style="text-align: justify">lista</p></li></ul><blockquote><h3>cita</h3></blockquote><hr><p><s>fin</s></p>';

describe('toolbar formats', () => {
  it('are those of the engine for every caret position and for ranges across blocks', () => {
    editor = testEditor(HTML);
    const current = editor;
    const size = current.state.doc.content.size;
    const selections = [
      ...Array.from({ length: size + 1 }, (_, pos) => () => TextSelection.create(current.state.doc, pos)),
      ...Array.from({ length: size - 3 }, (_, pos) => () => TextSelection.create(current.state.doc, pos, pos + 4)),
      () => TextSelection.create(current.state.doc, 12, 14),
      () => TextSelection.create(current.state.doc, 1, size - 1),
      () => new AllSelection(current.state.doc),
      () => NodeSelection.create(current.state.doc, size - 7),
    ];
    let compared = 0;
    const seen = new Set<string>();
    for (const selection of selections) {
      let chosen;
      try {
        chosen = selection();
      } catch {
        continue;
      }
      current.view.dispatch(current.state.tr.setSelection(chosen));
      expect({ at: [chosen.from, chosen.to], ...activeFormats(current.state) }).toEqual({
        at: [chosen.from, chosen.to],
        ...engineFormats(current),
      });
      compared++;
      for (const [format, on] of Object.entries(activeFormats(current.state))) if (on) seen.add(format);
    }
    expect(compared).toBeGreaterThan(size);
    expect([...seen].sort()).toEqual(Object.keys(engineFormats(current)).sort());
  });

  it('follow marks stored for the next letter typed', () => {
    editor = testEditor('<p>uno</p>');
    editor.chain().setTextSelection(4).toggleBold().toggleStrike().run();
    expect(activeFormats(editor.state)).toEqual({ ...engineFormats(editor), bold: true, strike: true });
  });
});
