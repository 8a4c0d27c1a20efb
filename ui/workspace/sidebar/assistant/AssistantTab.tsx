import {
  Activity,
  CircleCheck,
  FileText,
  History,
  LayoutPanelLeft,
  Lightbulb,
  LoaderCircle,
  MapPin,
  ShieldAlert,
  Sparkles,
  Wand2,
  Zap,
  type LucideIcon,
} from 'lucide-react';
import { IntroBox } from '../parts';
import { ToolResult } from './ToolResult';
import { AI_TOOLS, type AiToolId } from './tools';
import type { ChapterAssistant } from './useChapterAssistant';

const ICONS: Record<AiToolId, LucideIcon> = {
  spellcheck: CircleCheck,
  lore: ShieldAlert,
  next: Lightbulb,
  twist: Sparkles,
  staging: MapPin,
  pacing: Activity,
  style: FileText,
  reps: History,
  struct: LayoutPanelLeft,
  verbs: Zap,
};

/** "Asistente IA": the ten tools, the run in progress or the result of the last one. */
export function AssistantTab({ assistant }: { assistant: ChapterAssistant }) {
  return (
    <div className="flex flex-col gap-4">
      <IntroBox title=" Herramientas de Estilo" icon={Wand2}>
        Analiza tu escritura para mejorar la calidad narrativa.
      </IntroBox>
      {assistant.runningLabel !== null ? (
        <div role="status" className="flex flex-col items-center gap-3 py-10 text-center">
          <LoaderCircle size={28} className="animate-spin text-brand" />
          <p className="text-sm font-bold text-white">Analizando Escritura...</p>
          <p className="text-xs text-text-primary/40">Esto puede tardar unos segundos</p>
        </div>
      ) : assistant.result ? (
        <ToolResult result={assistant.result} onClose={assistant.clearResult} onApply={assistant.applyCorrection} />
      ) : (
        <div className="flex flex-col gap-1.5">
          {AI_TOOLS.map((tool) => {
            const Icon = ICONS[tool.id];
            return (
              <button
                key={tool.id}
                type="button"
                onClick={() => void assistant.runTool(tool.id)}
                className="flex items-center gap-3 rounded-xl border border-white/5 bg-black/20 px-3 py-2.5 text-left text-sm text-text-primary/80 transition-colors hover:border-brand/30 hover:bg-brand/5 hover:text-white"
              >
                <Icon size={16} className="shrink-0 text-brand" />
                {tool.label}
              </button>
            );
          })}
        </div>
      )}
    </div>
  );
}
