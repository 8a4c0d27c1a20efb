import type { OpenChapterState } from './useOpenChapter';
import type { WorkspaceLists } from '../page/useWorkspaceLists';
import type { WorkspaceNovel } from '../model/types';
import { DEFAULT_LANGUAGE } from '../editor/ChapterEditor';
import type { SessionLayout } from './sessionLayout';
import { WritingSession } from './WritingSession';

interface WorkspaceSessionProps {
  novel: WorkspaceNovel;
  session: OpenChapterState;
  lists: WorkspaceLists;
  layout: SessionLayout;
}

/** The writing session of the workspace page's open chapter; renders nothing while no session is shown. */
export function WorkspaceSession({ novel, session, lists, layout }: WorkspaceSessionProps) {
  const chapter = session.openChapter;
  if (!session.sessionShown || !chapter) return null;
  return (
    <WritingSession
      novelId={novel.id}
      novelTitle={novel.title}
      chapter={chapter}
      caretInEditor={session.newChapterId === chapter.id}
      language={novel.language || DEFAULT_LANGUAGE}
      characters={lists.cast}
      lexicon={lists.lexicon}
      updateChapterMetadata={session.updateChapterMetadata}
      layout={layout}
      onClose={session.closeSession}
      onChapterStored={(chapterId, content, words) =>
        session.setOpenChapter((open) => (open?.id === chapterId ? { ...open, content, word_count: words } : open))
      }
    />
  );
}
