import { ChevronLeft, ChevronRight, Cpu, PanelRight, Zap } from 'lucide-react';
import { m } from 'motion/react';
import type { ReactNode } from 'react';
import { ToggleButton } from '../editor/ToggleButton';
import type { SidebarTab } from './sessionLayout';

interface SessionTopBarProps {
  novelTitle: string;
  chapterTitle: string;
  /** The tab the sidebar shows, or null while it is hidden. */
  shownTab: SidebarTab | null;
  /** Whether the session has a sidebar; without one its two buttons are left out. */
  hasSidebar: boolean;
  onBack: () => void;
  onZen: () => void;
  onAssistant: () => void;
  onChapterSettings: () => void;
  onFinish: () => void;
}

function BarButton(props: { title: string; active?: boolean; onClick: () => void; children: ReactNode }) {
  return <ToggleButton {...props} className="size-9 rounded-xl" activeClassName="bg-brand/20 text-brand" />;
}

export function SessionTopBar(props: SessionTopBarProps) {
  const { novelTitle, chapterTitle, shownTab } = props;
  return (
    <m.header
      data-testid="session-bar"
      initial={{ y: -64, opacity: 0 }}
      animate={{ y: 0, opacity: 1 }}
      exit={{ y: -64, opacity: 0 }}
      className="frosted flex h-16 shrink-0 items-center justify-between gap-4 border-b border-white/5 bg-background/80 px-6 backdrop-blur"
    >
      <div className="flex min-w-0 items-center gap-3">
        <BarButton title="Volver" onClick={props.onBack}>
          <ChevronLeft size={18} />
        </BarButton>
        <nav aria-label="Ruta" className="flex min-w-0 items-center gap-2 text-sm">
          <span className="max-w-36 truncate rounded-md bg-white/5 px-2 py-0.5 text-[10px] lg:max-w-none font-bold tracking-widest text-text-primary/50 uppercase">
            {novelTitle}
          </span>
          <ChevronRight size={14} className="shrink-0 text-text-primary/30" />
          <span className="truncate font-semibold text-white">{chapterTitle}</span>
        </nav>
      </div>
      <div className="flex items-center gap-1">
        <BarButton title="Activar Modo Zen" onClick={props.onZen}>
          <Zap size={16} />
        </BarButton>
        {props.hasSidebar && (
          <>
            <BarButton title="Laboratorio IA" active={shownTab === 'ai'} onClick={props.onAssistant}>
              <Cpu size={16} />
            </BarButton>
            <BarButton title="Configuración de Capítulo" active={shownTab === 'meta'} onClick={props.onChapterSettings}>
              <PanelRight size={16} />
            </BarButton>
          </>
        )}
        <button
          type="button"
          onClick={props.onFinish}
          className="ml-3 rounded-xl bg-brand px-4 py-2 text-xs font-bold whitespace-nowrap text-white shadow-lg shadow-brand/20 transition hover:brightness-110"
        >
          Finalizar Edición
        </button>
      </div>
    </m.header>
  );
}
