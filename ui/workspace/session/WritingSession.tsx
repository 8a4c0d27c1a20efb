import { Zap } from 'lucide-react';
import { AnimatePresence, m } from 'motion/react';
import { useEffect, useMemo, useRef, type ReactNode, type Ref } from 'react';
import { cn } from '../../shared/cn';
import { useEscape } from '../../shared/useEscape';
import { useMediaQuery } from '../../shared/useMediaQuery';
import { startSpellChecking } from '../../data/host/spelling';
import type { FieldWriteOptions } from '../../data/tables/chapters';
import type { Chapter, Character, LexiconEntry } from '../../data/types';
import { ChapterEditor, type ChapterEditorHandle } from '../editor/ChapterEditor';
import { setWindowFullscreen } from './fullscreen';
import type { SessionLayout } from './sessionLayout';
import { SessionTopBar } from './SessionTopBar';
import { useChapterAutosave, useSaveState } from './useChapterAutosave';
import { logFailure } from '../../data/failure';

/** From this width on the session's sidebar has its full width (the styles' lg breakpoint). */
const WIDE_WINDOW = '(min-width: 1024px)';

/** What the session reads of the open chapter. */
export type SessionChapter = Pick<Chapter, 'id' | 'title' | 'content' | 'word_count'> &
  Partial<Pick<Chapter, 'summary'>>;

export interface WritingSessionProps {
  novelId: number;
  novelTitle: string;
  /** The open chapter (the page's copy, which the session and the sidebar edit). */
  chapter: SessionChapter;
  language?: string;
  /** Puts the caret in the editor as soon as it is ready (a chapter just created). */
  caretInEditor?: boolean;
  characters?: readonly Character[];
  lexicon?: readonly LexiconEntry[];
  onAddLexicon?: (word: string) => void;
  /**
   * Sets one column of the open chapter (the title field uses "title", the
   * notebook's outline "summary", written without touching updated_at).
   */
  updateChapterMetadata: (field: 'title' | 'summary', value: string, options?: FieldWriteOptions) => void;
  /** The open editor, for the sidebar's assistant. */
  editorRef?: Ref<ChapterEditorHandle>;
  /** Zen mode and the sidebar's flag and tab, kept by the page (useSessionLayout). */
  layout: SessionLayout;
  /** Hides the session, clears the open chapter and reloads the chapters; called once the chapter's text is stored. */
  onClose: () => void;
  /** After each store of a chapter's text and word count. */
  onChapterStored?: (chapterId: number, content: string, words: number) => void;
  /** The chapter sidebar. */
  sidebar?: ReactNode;
}

/** The full-screen layer in which one chapter is written, with the chapter autosave. */
export function WritingSession(props: WritingSessionProps) {
  const { chapter, layout } = props;
  const autosave = useChapterAutosave({ novelId: props.novelId, onStored: props.onChapterStored });
  const saveState = useSaveState(autosave, chapter.id);
  const closing = useRef(false);
  // The text the editor starts from: what this session last had for the
  // chapter (it may not be stored yet), else the page's copy. Read once per chapter.
  const initialContent = useMemo(
    () => autosave.latest(chapter.id)?.html ?? chapter.content ?? '',
    // eslint-disable-next-line react-hooks/exhaustive-deps
    [autosave, chapter.id],
  );

  // The spell checker is set up for the first chapter opened, the novel's language first.
  useEffect(() => startSpellChecking(props.language), [props.language]);

  // Another chapter opened: what was typed in the previous one is stored at once.
  useEffect(() => {
    void autosave.flush();
  }, [autosave, chapter.id]);

  const close = () => {
    if (closing.current) return;
    closing.current = true;
    // The page reloads its chapters once the last text is stored, so it never shows an older one.
    void autosave.flush().finally(() => {
      closing.current = false;
      props.onClose();
    });
  };

  const back = () => {
    setWindowFullscreen(false).catch(() => {});
    layout.setZenMode(false);
    close();
  };

  const enterZen = () => {
    setWindowFullscreen(true).catch(() => logFailure('OS Fullscreen not supported'));
    layout.setZenMode(true);
  };

  const leaveZen = () => {
    setWindowFullscreen(false).catch(() => logFailure('OS Fullscreen revert not supported'));
    layout.setZenMode(false);
  };
  useEscape(leaveZen, layout.zenMode);

  const shownTab = layout.sidebarShown && !layout.zenMode ? layout.sidebarTab : null;
  // A narrow window keeps more of its width for the text.
  const sidebarWidth = useMediaQuery(WIDE_WINDOW) ? 320 : 272;

  return (
    <div className="fixed inset-0 z-60 flex flex-col bg-background text-text-primary">
      <AnimatePresence>
        {!layout.zenMode && (
          <SessionTopBar
            novelTitle={props.novelTitle}
            chapterTitle={chapter.title ?? ''}
            shownTab={props.sidebar ? shownTab : null}
            hasSidebar={!!props.sidebar}
            onBack={back}
            onZen={enterZen}
            onAssistant={() => {
              layout.setSidebarTab('ai');
              layout.setSidebarShown(true);
            }}
            onChapterSettings={() => {
              layout.setSidebarShown(!(layout.sidebarShown && layout.sidebarTab === 'meta'));
              layout.setSidebarTab('meta');
            }}
            onFinish={close}
          />
        )}
      </AnimatePresence>
      <div className="flex min-h-0 flex-1">
        <main className={cn('min-w-0 flex-1 overflow-y-auto px-3 pb-4 lg:px-6', layout.zenMode ? 'pt-16' : 'pt-4')}>
          <ChapterEditor
            key={chapter.id}
            ref={props.editorRef}
            chapterId={chapter.id}
            title={chapter.title ?? ''}
            onTitleChange={(text) => props.updateChapterMetadata('title', text)}
            outline={chapter.summary ?? ''}
            onOutlineChange={(text) => props.updateChapterMetadata('summary', text, { touch: false })}
            content={initialContent}
            onUpdate={(change) => {
              autosave.know(chapter.id, chapter.word_count ?? 0);
              autosave.change(chapter.id, change);
            }}
            characters={props.characters}
            lexicon={props.lexicon}
            onAddLexicon={props.onAddLexicon}
            language={props.language}
            zenMode={layout.zenMode}
            autoFocus={props.caretInEditor}
            saveState={saveState}
          />
        </main>
        <AnimatePresence>
          {props.sidebar && shownTab && (
            // The sidebar takes its width at once and its content slides into it: a text column
            // that changed width in every frame of the slide would lay the whole chapter out again
            // in each of them, which freezes the window on a long chapter.
            <aside
              key="sidebar"
              className="shrink-0 overflow-hidden border-l border-white/5"
              style={{ width: sidebarWidth }}
            >
              <m.div
                className="h-full"
                style={{ width: sidebarWidth }}
                initial={{ x: sidebarWidth }}
                animate={{ x: 0 }}
                exit={{ x: sidebarWidth }}
                transition={{ type: 'spring', damping: 30, stiffness: 250 }}
              >
                {props.sidebar}
              </m.div>
            </aside>
          )}
        </AnimatePresence>
      </div>
      {layout.zenMode && (
        <button
          type="button"
          title="Salir del Modo Zen"
          aria-label="Salir del Modo Zen"
          onClick={leaveZen}
          className="fixed top-4 right-4 z-70 flex size-11 items-center justify-center rounded-full bg-brand text-white shadow-lg shadow-brand/30 transition hover:scale-105"
        >
          <Zap size={18} />
        </button>
      )}
    </div>
  );
}
