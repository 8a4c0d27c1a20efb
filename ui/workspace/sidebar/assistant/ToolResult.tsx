import { TriangleAlert } from 'lucide-react';
import { CUT_SHORT_NOTE, isApplicable, type AssistantResult } from './useChapterAssistant';

interface ToolResultProps {
  result: AssistantResult;
  onClose: () => void;
  onApply: () => void;
}

function Warning({ children }: { children: string }) {
  return (
    <p
      role="alert"
      className="flex gap-2 rounded-xl border border-amber-500/30 bg-amber-500/10 p-3 text-xs leading-relaxed text-amber-200"
    >
      <TriangleAlert size={14} className="mt-0.5 shrink-0" />
      {children}
    </p>
  );
}

/** A tool's result: the correction as formatted text, any other reply as plain text. */
export function ToolResult({ result, onClose, onApply }: ToolResultProps) {
  const correction = result.html;
  return (
    <div data-testid="tool-result" className="flex flex-col gap-3">
      <div className="flex items-center justify-between gap-2">
        <h4 className="text-sm font-bold text-white">{result.label}</h4>
        <button
          type="button"
          onClick={onClose}
          className="text-[10px] font-bold tracking-widest text-text-primary/50 hover:text-white"
        >
          VOLVER
        </button>
      </div>
      {result.cutShort && (
        <Warning>
          {correction !== null
            ? `Corrección incompleta. ${CUT_SHORT_NOTE} No se puede aplicar al editor.`
            : CUT_SHORT_NOTE}
        </Warning>
      )}
      {correction !== null ? (
        <>
          <p className="text-[11px] font-semibold text-text-primary/50">Vista Previa (Texto con formato):</p>
          <div
            data-testid="correction-preview"
            className="chapter-text max-h-[300px] overflow-y-auto rounded-xl border border-white/5 bg-black/20 p-3 font-serif text-sm leading-relaxed text-text-primary/80"
            dangerouslySetInnerHTML={{ __html: correction }}
          />
          {isApplicable(result) ? (
            <button
              type="button"
              onClick={onApply}
              className="rounded-xl bg-brand px-4 py-2 text-sm font-bold text-white shadow-lg shadow-brand/20 hover:brightness-110"
            >
              Aplicar al Editor
            </button>
          ) : (
            !result.cutShort && <Warning>La corrección llegó sin texto; no hay nada que aplicar.</Warning>
          )}
        </>
      ) : (
        <div
          data-testid="tool-text"
          className="rounded-xl border border-white/5 bg-black/20 p-3 text-sm leading-relaxed whitespace-pre-wrap text-text-primary/80"
        >
          {result.text}
        </div>
      )}
      <button
        type="button"
        onClick={onClose}
        className="rounded-xl border border-white/10 px-4 py-2 text-sm font-bold text-text-primary/70 hover:bg-white/5 hover:text-white"
      >
        Finalizar Análisis
      </button>
    </div>
  );
}
