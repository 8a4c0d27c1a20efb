import { BookOpen, StickyNote, Users } from 'lucide-react';
import { TabBar, type TabEntry } from '../../shared/TabBar';

export type WorkspaceTab = 'capitulos' | 'personajes' | 'notas';

const TABS: readonly TabEntry<WorkspaceTab>[] = [
  { id: 'capitulos', label: 'Capítulos', icon: BookOpen },
  { id: 'personajes', label: 'Personajes', icon: Users },
  { id: 'notas', label: 'Notas', icon: StickyNote },
];

export function WorkspaceTabs({ tab, onTab }: { tab: WorkspaceTab; onTab: (tab: WorkspaceTab) => void }) {
  return <TabBar tabs={TABS} tab={tab} onTab={onTab} />;
}
