import { Activity, BookOpen, Box, Brain, ChevronLeft, ImageIcon, User, Users, type LucideIcon } from 'lucide-react';
import { useLocalImage } from '../../shared/images/useLocalImage';
import type { Novel, NovelIdList } from '../../data/types';
import type { CharacterRecord } from '../record/metadata';

export type CharacterTabId =
  'overview' | 'physical' | 'psychology' | 'narrative' | 'gallery' | 'inventory' | 'relationships';

export const CHARACTER_TABS: readonly { id: CharacterTabId; label: string; icon: LucideIcon }[] = [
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
    <aside className="flex w-64 shrink-0 flex-col overflow-y-auto border-r border-[#2b303b] bg-[#0f1114] p-6">
      <div className="aspect-square w-full shrink-0 overflow-hidden rounded-3xl border border-[#2b303b] bg-[#14161a]">
        {url ? (
          <img src={url} alt="" className="size-full object-cover" />
        ) : (
          <Activity size={40} className="m-auto h-full text-slate-700" />
        )}
      </div>
      <p className="mt-4 truncate text-[10px] font-black tracking-[0.2em] text-blue-400 uppercase">
        PROYECTO: {home ? home.title.toUpperCase() : 'CARGANDO...'}
      </p>
      <p className="mt-1 text-xs text-slate-500">
        {sagaList.length > 0 ? `+${sagaList.length} Proyectos Vinculados` : 'Gestor de Personajes'}
      </p>
      <span className="mt-8 mb-3 text-[10px] font-black tracking-[0.2em] text-slate-600 uppercase">Secciones</span>
      <nav className="flex flex-col gap-1">
        {CHARACTER_TABS.map(({ id, label, icon: Icon }) => (
          <button
            key={id}
            type="button"
            aria-current={activeTab === id ? 'page' : undefined}
            onClick={() => onTab(id)}
            className={`flex items-center gap-3 rounded-xl px-4 py-3 text-sm font-bold transition-colors ${
              activeTab === id ? 'bg-blue-500/15 text-blue-300' : 'text-slate-500 hover:bg-white/5 hover:text-white'
            }`}
          >
            <Icon size={16} /> {label}
          </button>
        ))}
      </nav>
      <button
        type="button"
        onClick={onBack}
        className="mt-auto flex shrink-0 items-center justify-center gap-2 rounded-xl border border-[#2b303b] px-4 py-3 text-xs font-black tracking-widest text-slate-400 hover:border-white/20 hover:text-white"
      >
        <ChevronLeft size={16} /> VOLVER
      </button>
    </aside>
  );
}
