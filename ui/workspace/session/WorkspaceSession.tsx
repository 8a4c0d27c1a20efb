import { useCallback, useRef } from 'react';
import type { NoticeType } from '../../shared/usePageNotice';
import type { OpenChapterState } from './useOpenChapter';
import type { WorkspaceLists } from '../page/useWorkspaceLists';
import type { WorkspaceNovel } from '../model/types';
import { DEFAULT_LANGUAGE, type ChapterEditorHandle } from '../editor/ChapterEditor';
import { ChapterSidebar } from '../sidebar/ChapterSidebar';
import { presentCharacters } from '../sidebar/assistant/tools';
import { useChapterAssistant } from '../sidebar/assistant/useChapterAssistant';
import type { SessionLayout } from './sessionLayout';
import { WritingSession } from './WritingSession';

interface WorkspaceSessionProps {
  novel: WorkspaceNovel;
  session: OpenChapterState;
  lists: WorkspaceLists;
  layout: SessionLayout;
  showNotice: (message: string, type?: NoticeType) => void;
  onAddLexicon: (word: string) => void;
  onDeleteLexicon: (id: number) => void;
}

/**
 * The writing session of the workspace page's open chapter, with its sidebar;
 * mounted only while the session is shown. The assistant's runs live here, so
 * hiding the sidebar keeps them, and leaving the session ends them.
 */
export function WorkspaceSession(props: WorkspaceSessionProps) {
  const { novel, session, lists, layout } = props;
  const chapter = session.openChapter;
  const editor = useRef<ChapterEditorHandle>(null);
  const latest = useRef({ chapter, lists });
  latest.current = { chapter, lists };

  const assistant = useChapterAssistant({
    chapterId: chapter?.id ?? null,
    editorHtml: () => editor.current?.html() ?? latest.current.chapter?.content ?? '',
    isOpenChapter: session.isOpenChapter,
    toolContext: () => ({
      present: presentCharacters(latest.current.lists.cast, latest.current.chapter?.characters ?? []),
      objective: latest.current.chapter?.objective,
      lexiconWords: latest.current.lists.lexicon.map((entry) => entry.word),
    }),
    updateChapterMetadata: session.updateChapterMetadata,
    replaceEditorContent: (html) => editor.current?.replaceContent(html),
    notice: props.showNotice,
  });

  const { setOpenChapter } = session;
  const onChapterStored = useCallback(
    (chapterId: number, content: string, words: number) =>
      setOpenChapter((open) => (open?.id === chapterId ? { ...open, content, word_count: words } : open)),
    [setOpenChapter],
  );

  if (!session.sessionShown || !chapter) return null;
  return (
    <WritingSession
      novelId={novel.id}
      novelTitle={novel.title}
      chapter={chapter}
      editorRef={editor}
      caretInEditor={session.newChapterId === chapter.id}
      language={novel.language || DEFAULT_LANGUAGE}
      characters={lists.cast}
      lexicon={lists.lexicon}
      onAddLexicon={props.onAddLexicon}
      updateChapterMetadata={session.updateChapterMetadata}
      layout={layout}
      onClose={session.closeSession}
      onChapterStored={onChapterStored}
      sidebar={
        <ChapterSidebar
          sidebarTab={layout.sidebarTab}
          setSidebarTab={layout.setSidebarTab}
          currentChapter={chapter}
          characters={lists.cast}
          updateChapterMetadata={session.updateChapterMetadata}
          assistant={assistant}
          lexicon={lists.lexicon}
          onAddLexicon={props.onAddLexicon}
          onDeleteLexicon={props.onDeleteLexicon}
        />
      }
    />
  );
}
