import { useMemo, useState } from 'react';
import { CharacterSheet } from '../../characters';
import { ExportModal } from '../../export';
import { CreateNovelModal, PageLoading } from '../../frame';
import { CastTab } from '../cast/CastTab';
import { NewCharacterDialog } from '../cast/NewCharacterDialog';
import { SagaLibrary } from '../cast/SagaLibrary';
import { ChaptersTab, type ChapterView } from '../chapters/ChaptersTab';
import { QuickNotes } from '../notes/QuickNotes';
import { PlotBoardView } from '../plot/PlotBoardView';
import { usePlotData } from '../plot/usePlotData';
import { useCastActions } from '../cast/useCastActions';
import { useChapterActions } from '../chapters/useChapterActions';
import { useChapterExports } from '../chapters/useChapterExports';
import { useNewChapterFlag } from './useNewChapterFlag';
import { useLexiconActions } from './useLexiconActions';
import { useNovelActions } from './useNovelActions';
import { useOpenChapter } from '../session/useOpenChapter';
import { usePageNotice } from '../../shared/usePageNotice';
import { useWorkspaceLists } from './useWorkspaceLists';
import { useSessionLayout } from '../session/sessionLayout';
import { WorkspaceSession } from '../session/WorkspaceSession';
import { NovelHeader } from './NovelHeader';
import { PageNoticeBox } from './PageNoticeBox';
import { WorkspaceNotFound } from './WorkspaceNotFound';
import { WorkspaceTabs, type WorkspaceTab } from './WorkspaceTabs';
import { WorkspaceTopBar } from './WorkspaceTopBar';

/** How long the workspace's own notice stays. */
const NOTICE_MS = 3000;

const sagaNames = (novels: readonly { saga: string | null }[]) => [
  ...new Set(novels.map((novel) => novel.saga).filter((saga): saga is string => !!saga && saga.trim() !== '')),
];

/** The workspace of one novel (a valid id); mounted anew for every novel id. */
export function NovelWorkspace({ novelId }: { novelId: number }) {
  const lists = useWorkspaceLists(novelId);
  const session = useOpenChapter(novelId, lists.reloadChapters);
  const sessionLayout = useSessionLayout();
  const chapterActions = useChapterActions(novelId, lists, session.showChapter);
  const cast = useCastActions(novelId, lists);
  const novelActions = useNovelActions(novelId, lists);
  const plot = usePlotData(novelId, lists);
  const { notice, showNotice, closeNotice } = usePageNotice(NOTICE_MS);
  const lexiconActions = useLexiconActions(novelId, lists.reloadLexicon, showNotice);
  const [tab, setTab] = useState<WorkspaceTab>('capitulos');
  const [chapterView, setChapterView] = useState<ChapterView>('cuadricula');
  const [exportOpen, setExportOpen] = useState(false);
  const { novel, loading, chapters } = lists;
  const sheetCharacters = useMemo(() => [...lists.candidates, ...lists.cast], [lists.candidates, lists.cast]);
  const exportChapter = useChapterExports(novelId, novel?.title ?? '');

  useNewChapterFlag(!loading && !!novel && lists.chaptersLoaded, chapterActions.createChapter);

  if (loading) return <PageLoading />;
  if (!novel) return <WorkspaceNotFound />;
  if (session.sessionShown)
    return (
      <>
        <WorkspaceSession
          novel={novel}
          session={session}
          lists={lists}
          layout={sessionLayout}
          showNotice={showNotice}
          onAddLexicon={(word) => void lexiconActions.onAddLexicon(word)}
          onDeleteLexicon={(id) => void lexiconActions.onDeleteLexicon(id)}
        />
        <PageNoticeBox notice={notice} onClose={closeNotice} />
      </>
    );

  return (
    <div className="mx-auto flex max-w-7xl flex-col gap-8">
      <WorkspaceTopBar
        onEdit={() => novelActions.setDetailsOpen(true)}
        archived={novel.status === 'archived'}
        onToggleArchive={novelActions.toggleArchive}
        onDelete={novelActions.removeNovel}
        onExport={() => setExportOpen(true)}
      />
      <NovelHeader novel={novel} chapters={chapters} />
      <WorkspaceTabs tab={tab} onTab={setTab} />
      {tab === 'capitulos' ? (
        <ChaptersTab
          chapters={chapters}
          view={chapterView}
          onView={setChapterView}
          onCreate={(title) => void chapterActions.createChapter(title)}
          onOpen={(chapterId) => void session.onOpenChapter(chapterId)}
          onToggleArchive={chapterActions.toggleChapterArchive}
          onDelete={chapterActions.removeChapter}
          board={
            <PlotBoardView
              data={plot}
              chapters={chapters}
              cast={lists.cast}
              onEditChapter={(chapterId) => void session.onOpenChapter(chapterId)}
            />
          }
          onExportChapter={(kind, chapter) => void exportChapter(kind, chapter)}
          onExport={() => setExportOpen(true)}
        />
      ) : null}
      {tab === 'personajes' ? (
        <CastTab
          title={novel.title}
          cast={lists.cast}
          onSagaLibrary={() => cast.setSagaLibraryOpen(true)}
          onNewCharacter={() => cast.setNewCharacterOpen(true)}
          onOpen={cast.openSheet}
          onDelete={cast.removeCharacter}
        />
      ) : null}
      {tab === 'notas' ? <QuickNotes novelId={novelId} novelTitle={novel.title} /> : null}
      <CreateNovelModal
        isOpen={novelActions.detailsOpen}
        onClose={() => novelActions.setDetailsOpen(false)}
        onSave={novelActions.saveDetails}
        existingSagas={sagaNames(lists.allNovels)}
        initialData={novel}
      />
      <NewCharacterDialog
        isOpen={cast.newCharacterOpen}
        novelTitle={novel.title}
        draft={cast.draft}
        onDraft={cast.setDraft}
        busy={cast.busy}
        onCreate={() => void cast.createCharacter()}
        onClose={() => cast.setNewCharacterOpen(false)}
      />
      <SagaLibrary
        isOpen={cast.sagaLibraryOpen}
        onClose={() => cast.setSagaLibraryOpen(false)}
        candidates={lists.candidates}
        allNovels={lists.allNovels}
        onLink={(character) => void cast.link(character)}
      />
      <CharacterSheet
        isOpen={cast.sheetCharacter !== null}
        character={cast.sheetCharacter}
        onClose={cast.closeSheet}
        onSave={(character, editedSince) => void cast.saveSheet(character, editedSince)}
        onRowsWritten={() => void lists.reloadCast()}
        allNovels={lists.allNovels}
        allCharacters={sheetCharacters}
      />
      <ExportModal isOpen={exportOpen} onClose={() => setExportOpen(false)} novel={novel} />
      <PageNoticeBox notice={notice} onClose={closeNotice} />
    </div>
  );
}
