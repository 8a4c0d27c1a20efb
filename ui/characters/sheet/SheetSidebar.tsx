import { Activity, BookOpen, Box, Brain, ImageIcon, User, Users } from 'lucide-react';
import { useLocalImage } from '../../shared/images/useLocalImage';
import type { Novel, NovelIdList } from '../../data/types';
import { SheetSideNav, type SheetNavTab } from '../../sheets';
import type { CharacterRecord } from '../record/metadata';

export type CharacterTabId =
  'overview' | 'physical' | 'psychology' | 'narrative' | 'gallery' | 'inventory' | 'relationships';

export const CHARACTER_TABS: readonly SheetNavTab<CharacterTabId>[] = [
  { id: 'overview', label: 'Resumen', icon: Activity },
  { id: 'physical', label: 'Físico', icon: User },
  { id: 'psychology', label: 'Psicología', icon: Brain },
  { id: 'narrative', label: 'Narrativa', icon: BookOpen },
  { id: 'gallery', label: 'Galería Visual', icon: ImageIcon },
  { id: 'inventory', label: 'Inventario', icon: Box },
  { id: 'relationships', label: 'Relaciones', icon: Users },
];

interface SheetSidebarProps {
  record: CharacterRecord;
  sagaList: NovelIdList;
  allNovels: readonly Pick<Novel, 'id' | 'title'>[];
  activeTab: CharacterTabId;
  onTab: (tab: CharacterTabId) => void;
  onBack: () => void;
}

export function SheetSidebar({ record, sagaList, allNovels, activeTab, onTab, onBack }: SheetSidebarProps) {
  const url = useLocalImage(record.image);
  const home = allNovels.find((novel) => novel.id === record.novel_id);
  return (
    <SheetSideNav
      picture={
        <div className="aspect-square w-full shrink-0 overflow-hidden rounded-3xl border border-[#2b303b] bg-[#14161a]">
          {url ? (
            <img src={url} alt="" className="size-full object-cover" />
          ) : (
            <Activity size={40} className="m-auto h-full text-slate-700" />
          )}
        </div>
      }
      project={`PROYECTO: ${home ? home.title.toUpperCase() : 'CARGANDO...'}`}
      subtitle={sagaList.length > 0 ? `+${sagaList.length} Proyectos Vinculados` : 'Gestor de Personajes'}
      caption="Secciones"
      tabs={CHARACTER_TABS}
      activeTab={activeTab}
      onTab={onTab}
      onBack={onBack}
    />
  );
}
