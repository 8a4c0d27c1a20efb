import { useEditorState, type Editor } from '@tiptap/react';

/** The word count, following every change of the editor. */
export function WordCountFooter({ editor, countWords }: { editor: Editor; countWords: (editor: Editor) => number }) {
  const words = useEditorState({ editor, selector: ({ editor: current }) => countWords(current) });
  return (
    <footer className="flex items-center justify-end border-t border-white/5 px-6 py-2 text-[10px] font-bold tracking-widest text-text-primary/40 uppercase">
      <span data-testid="word-count">{words}</span>&nbsp;Palabras
    </footer>
  );
}
