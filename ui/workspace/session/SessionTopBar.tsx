import { ChevronLeft, ChevronRight, Zap } from 'lucide-react';
import { m } from 'motion/react';
import type { ReactNode } from 'react';
import { ToggleButton } from '../editor/ToggleButton';

interface SessionTopBarProps {
  novelTitle: string;
  chapterTitle: string;
  onBack: () => void;
  onZen: () => void;
  onFinish: () => void;
}

function BarButton(props: { title: string; active?: boolean; onClick: () => void; children: ReactNode }) {
  return <ToggleButton {...props} className="size-9 rounded-xl" activeClassName="bg-brand/20 text-brand" />;
}

// The assistant lab and the chapter settings join this bar together with the chapter sidebar.
export function SessionTopBar(props: SessionTopBarProps) {
  const { novelTitle, chapterTitle } = props;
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
          <span className="truncate rounded-md bg-white/5 px-2 py-0.5 text-[10px] font-bold tracking-widest text-text-primary/50 uppercase">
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
        <button
          type="button"
          onClick={props.onFinish}
          className="ml-3 rounded-xl bg-brand px-4 py-2 text-xs font-bold text-white shadow-lg shadow-brand/20 transition hover:brightness-110"
        >
          Finalizar Edición
        </button>
      </div>
    </m.header>
  );
}
