// The editor engine of one chapter: created after the first render with the
// stored HTML (read through the document schema), reporting each change of the
// document with its word count and a serialiser of that very document.

import { getHTMLFromFragment, useEditor, type Editor } from '@tiptap/react';
import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import type { EditorChange } from '../session/autosave';
import { chapterExtensions } from './extensions';
import { lexiconChanged, setLexiconWords } from './lexiconHighlight';
import { createDocWordCounter } from './wordCount';

export interface ChapterEditorOptions {
  content: string;
  onUpdate: (change: EditorChange) => void;
  lexiconWords: readonly string[];
  language: string;
  focusMode: boolean;
}

export function useChapterEditor(options: ChapterEditorOptions): {
  editor: Editor | null;
  countWords: (editor: Editor) => number;
} {
  const latest = useRef(options);
  latest.current = options;
  const [counter] = useState(createDocWordCounter);
  // The engine compares its options on every render and re-applies changed
  // ones, so everything but the editable area's attributes stays the same object.
  const [extensions] = useState(() => chapterExtensions(options.lexiconWords));
  const [content] = useState(options.content);
  const { language, focusMode, lexiconWords } = options;
  const editorProps = useMemo(() => ({ attributes: editableAttributes(language, focusMode) }), [language, focusMode]);

  const editor = useEditor({
    immediatelyRender: false,
    shouldRerenderOnTransaction: false,
    extensions,
    content,
    editorProps,
    onUpdate: ({ editor: current }) => {
      const doc = current.state.doc;
      const schema = current.schema;
      latest.current.onUpdate({
        words: counter(doc),
        html: () => getHTMLFromFragment(doc.content, schema),
      });
    },
  });

  useEffect(() => {
    if (!editor || editor.isDestroyed || !lexiconChanged(editor.state, lexiconWords)) return;
    editor.view.dispatch(setLexiconWords(editor.state, lexiconWords));
  }, [editor, lexiconWords]);

  const countWords = useCallback((current: Editor) => counter(current.state.doc), [counter]);
  return { editor, countWords };
}

/** The editable area is spell-checked in the novel's language. */
function editableAttributes(language: string, focusMode: boolean): Record<string, string> {
  return {
    spellcheck: 'true',
    lang: language,
    class: focusMode ? 'chapter-text focus-mode' : 'chapter-text',
  };
}
