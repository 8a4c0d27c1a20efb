import type { Editor } from '@tiptap/react';
import { useLayoutEffect, useRef } from 'react';

/**
 * The word count, following every change of the editor. The number is written
 * straight into its element rather than rendered: every React commit while the
 * editor has focus reads the whole editable area to save its selection, which
 * on a long chapter costs more than the keystroke itself.
 */
export function WordCountFooter({ editor, countWords }: { editor: Editor; countWords: (editor: Editor) => number }) {
  const output = useRef<HTMLSpanElement>(null);
  useLayoutEffect(() => {
    const show = () => {
      const text = String(countWords(editor));
      if (output.current && output.current.textContent !== text) output.current.textContent = text;
    };
    show();
    editor.on('transaction', show);
    return () => void editor.off('transaction', show);
  }, [editor, countWords]);
  return (
    <footer className="flex items-center justify-end border-t border-white/5 px-6 py-2 text-[10px] font-bold tracking-widest text-text-primary/40 uppercase">
      <span data-testid="word-count" ref={output} />
      &nbsp;Palabras
    </footer>
  );
}
