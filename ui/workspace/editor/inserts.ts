// The typographic inserts of the toolbar and the text handed to the lexicon.

import type { Editor } from '@tiptap/react';

export const LONG_DASH = '\u2014';
export const ELLIPSIS = '\u2026';
export const LATIN_QUOTES = '\u00ab \u00bb';

/** Replaces the selection with the text and leaves the caret after it. */
export function insertText(editor: Editor, text: string): void {
  editor.chain().focus().insertContent(text).run();
}

/** Replaces the selection with « » and leaves the caret between the space and ». */
export function insertLatinQuotes(editor: Editor): void {
  const start = editor.state.selection.from;
  editor
    .chain()
    .focus()
    .insertContent(LATIN_QUOTES)
    .setTextSelection(start + 2)
    .run();
}

/** The selected text with a space between blocks, trimmed. */
export function selectedText(editor: Editor): string {
  const { from, to } = editor.state.selection;
  return editor.state.doc.textBetween(from, to, ' ').trim();
}
