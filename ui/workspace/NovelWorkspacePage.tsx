import { useSearchParams } from 'react-router';
import { parseNovelId } from './model/novelId';
import { NovelWorkspace } from './page/NovelWorkspace';
import { WorkspaceNotFound } from './page/WorkspaceNotFound';

/**
 * The page of route /novelas/editor?id=N. The id is read as an integer once;
 * an address without a usable id shows the not-found state.
 */
export default function NovelWorkspacePage() {
  const [params] = useSearchParams();
  const novelId = parseNovelId(params.get('id'));
  if (novelId === null) return <WorkspaceNotFound />;
  return <NovelWorkspace key={novelId} novelId={novelId} />;
}
