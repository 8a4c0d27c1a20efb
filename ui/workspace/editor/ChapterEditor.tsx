import { EditorContent } from '@tiptap/react';
import { AnimatePresence } from 'motion/react';
import { useEffect, useImperativeHandle, useMemo, useState, type Ref } from 'react';
import { cn } from '../../shared/cn';
import { useEscape } from '../../shared/useEscape';
import type { Character, LexiconEntry } from '../../data/types';
import type { EditorChange, SaveState } from '../session/autosave';
import './editor.css';
import { EditorToolbar, type EditorPanel } from './EditorToolbar';
import { WordCountFooter } from './WordCountFooter';
import { CastQuickReference } from './panels/CastQuickReference';
import { ChapterNotebook } from './panels/ChapterNotebook';
import { VersionHistory } from './panels/VersionHistory';
import { SaveStatusLabel } from './SaveStatusLabel';
import { useChapterEditor } from './useChapterEditor';
import { useNotebook } from './useNotebook';

export const DEFAULT_LANGUAGE = 'es-MX';

/** Keys that type nothing and move nothing on their own. */
const MODIFIER_KEYS = new Set(['Shift', 'Control', 'Alt', 'AltGraph', 'Meta', 'CapsLock']);

/** What the session may ask of the open editor. */
export interface ChapterEditorHandle {
  /** The document's HTML as it is now. */
  html(): string;
  /** Replaces the document (read through the editor's schema); reported like typed text. */
  replaceContent(html: string): void;
}

export interface ChapterEditorProps {
  chapterId: number;
  title: string;
  onTitleChange: (text: string) => void;
  /** The chapter's stored HTML, read when the editor is created. */
  content: string;
  /** Every change of the document: its word count and its HTML on demand. */
  onUpdate: (change: EditorChange) => void;
  characters?: readonly Character[];
  lexicon?: readonly LexiconEntry[];
  onAddLexicon?: (word: string) => void;
  language?: string;
  zenMode?: boolean;
  saveState?: SaveState;
  /** Puts the caret at the start of the text once the editor is ready. */
  autoFocus?: boolean;
  /** The notebook's outline: the chapter's summary as the session has it, and its writer. */
  outline?: string;
  onOutlineChange?: (text: string) => void;
  ref?: Ref<ChapterEditorHandle>;
}

/** The writing surface of one chapter; give it a key per chapter so that each chapter gets its own editor. */
export function ChapterEditor({
  chapterId,
  title,
  onTitleChange,
  content,
  onUpdate,
  characters = [],
  lexicon = [],
  onAddLexicon,
  language = DEFAULT_LANGUAGE,
  zenMode = false,
  saveState = 'saved',
  autoFocus = false,
  outline = '',
  onOutlineChange = () => {},
  ref,
}: ChapterEditorProps) {
  const [panel, setPanel] = useState<EditorPanel | null>(null);
  const [focusMode, setFocusMode] = useState(false);
  useEscape(() => setFocusMode(false), focusMode);
  const lexiconWords = useMemo(() => lexicon.map((entry) => entry.word), [lexicon]);
  const { editor, countWords } = useChapterEditor({ content, onUpdate, lexiconWords, language, focusMode });
  const { notebook, setNotes } = useNotebook(chapterId);

  useImperativeHandle(
    ref,
    () => ({
      html: () => (editor && !editor.isDestroyed ? editor.getHTML() : content),
      replaceContent: (html) => {
        if (editor && !editor.isDestroyed) editor.commands.setContent(html, { emitUpdate: true });
      },
    }),
    [editor, content],
  );

  useEffect(() => {
    if (autoFocus && editor && !editor.isDestroyed) editor.commands.focus('start');
  }, [autoFocus, editor]);

  if (!editor) return null;

  const togglePanel = (next: EditorPanel) => setPanel((open) => (open === next ? null : next));
  const closePanel = () => setPanel(null);
  // A panel that lies over the text (a narrow editor) goes away as soon as the writer clicks in
  // the text or types in it: the caret, often still in the text after the panel's button, is
  // never under the panel while keys go to it. Beside the text a panel stays open.
  const backToText = (event: { currentTarget: HTMLElement }) => {
    const open = event.currentTarget.parentElement?.querySelector('[data-editor-panel]');
    if (open && getComputedStyle(open).position === 'absolute') closePanel();
  };

  return (
    <div
      className={cn(
        'flex flex-col overflow-hidden',
        focusMode ? 'fixed inset-0 z-50 bg-[#0a0a0a]' : 'glass rounded-3xl shadow-2xl',
      )}
      style={focusMode ? undefined : { height: zenMode ? 'calc(100vh - 100px)' : 'calc(100vh - 180px)' }}
    >
      <div className={cn(focusMode && 'absolute inset-x-0 top-0 z-10')}>
        <EditorToolbar
          editor={editor}
          panel={panel}
          onTogglePanel={togglePanel}
          focusMode={focusMode}
          onToggleFocus={() => setFocusMode((on) => !on)}
          onAddLexicon={onAddLexicon}
          status={<SaveStatusLabel state={saveState} />}
        />
      </div>
      <div className="@container relative flex min-h-0 flex-1">
        <div
          className="min-w-0 flex-1 cursor-text overflow-y-auto px-6 pb-16 @2xl:px-16"
          style={{ paddingTop: focusMode ? '25vh' : '2.5rem' }}
          onClick={(event) => {
            const target = event.target as HTMLElement;
            if (!target.closest('input, .ProseMirror')) editor.commands.focus();
          }}
          onPointerDown={backToText}
          onKeyDown={(event) => {
            if (!MODIFIER_KEYS.has(event.key)) backToText(event);
          }}
        >
          <div className="mx-auto max-w-3xl">
            {!focusMode && (
              <p className="mb-2 text-[10px] font-bold tracking-[0.3em] text-brand uppercase">Capítulo Actual</p>
            )}
            <input
              value={title}
              placeholder="Sin título..."
              aria-label="Título del capítulo"
              data-writing-surface
              onChange={(event) => onTitleChange(event.target.value)}
              className={cn(
                'w-full bg-transparent font-display font-bold text-white outline-none placeholder:text-white/20',
                focusMode
                  ? 'text-center text-5xl opacity-50 transition-opacity hover:opacity-100'
                  : 'text-xl @lg:text-2xl @xl:text-3xl @2xl:text-4xl',
              )}
            />
            {!focusMode && <div className="my-8 h-px bg-gradient-to-r from-brand/40 via-white/10 to-transparent" />}
            <EditorContent editor={editor} className="prose-invert font-serif text-lg" />
          </div>
        </div>
        <AnimatePresence>
          {panel === 'notebook' && (
            <ChapterNotebook
              key="notebook"
              notebook={notebook}
              outline={outline}
              onOutlineChange={onOutlineChange}
              onNotesChange={setNotes}
              onClose={closePanel}
            />
          )}
          {panel === 'history' && (
            <VersionHistory
              key="history"
              chapterId={chapterId}
              currentHtml={() => editor.getHTML()}
              onRestore={(html) => editor.commands.setContent(html, { emitUpdate: true })}
              onClose={closePanel}
            />
          )}
          {panel === 'cast' && <CastQuickReference key="cast" characters={characters} onClose={closePanel} />}
        </AnimatePresence>
      </div>
      <div className={cn(focusMode && 'absolute inset-x-0 bottom-0 opacity-0 transition-opacity hover:opacity-100')}>
        <WordCountFooter editor={editor} countWords={countWords} />
      </div>
    </div>
  );
}
