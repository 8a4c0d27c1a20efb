import { Loader2, Sparkles, X } from 'lucide-react';
import { m } from 'motion/react';
import type { AnalysisReply } from '../../assistant';
import type { AiAnalysis } from './useAiAnalysis';

interface ButtonPart {
  analysis: AiAnalysis;
  part: 'button';
}

interface CardPart {
  analysis: AiAnalysis;
  part: 'card';
  title: (reply: AnalysisReply) => string;
  /** The reply member shown as the main text. */
  mainField: 'analysis' | 'feedback';
  mainTitle: string;
  risksTitle: string;
  suggestionsTitle: string;
}

/**
 * The two places of one analysis: the "IA" button of the sheet's header and
 * the result card of its first tab (shown while there is a result).
 */
export function AiAnalysisPanel(props: ButtonPart | CardPart) {
  const { analysis } = props;
  if (props.part === 'button') {
    return (
      <button
        type="button"
        disabled={analysis.busy}
        onClick={() => void analysis.run()}
        className={`flex items-center gap-2 rounded-xl border px-4 py-2.5 text-xs font-bold transition-colors ${
          analysis.busy
            ? 'animate-pulse border-purple-500/50 bg-purple-500/20 text-purple-200'
            : 'border-purple-500/30 bg-purple-500/10 text-purple-300 hover:bg-purple-500 hover:text-white'
        }`}
      >
        {analysis.busy ? <Loader2 size={16} className="animate-spin" /> : <Sparkles size={16} />}
        {analysis.busy ? 'Analizando...' : 'IA'}
      </button>
    );
  }

  const { reply } = analysis;
  if (!reply) return null;
  // The reply was read member by member (readAnalysisReply): texts and lists of texts only.
  const main = reply[props.mainField] ?? '';
  const risks = reply.risks ?? [];
  const suggestions = reply.suggestions ?? [];
  return (
    <m.section
      data-testid="analysis-card"
      initial={{ opacity: 0, y: -12 }}
      animate={{ opacity: 1, y: 0 }}
      className="relative rounded-[32px] border border-purple-500/30 bg-purple-500/5 p-8 [overflow-wrap:anywhere]"
    >
      <header className="mb-6 flex items-center gap-3">
        <Sparkles size={18} className="text-purple-400" />
        <h3 className="flex-1 text-sm font-black tracking-widest text-purple-200 uppercase">{props.title(reply)}</h3>
        <button
          type="button"
          aria-label="Cerrar análisis"
          onClick={analysis.dismiss}
          className="rounded-full p-1.5 text-purple-300 hover:bg-purple-500/20"
        >
          <X size={16} />
        </button>
      </header>
      <div className="grid grid-cols-1 gap-8 md:grid-cols-2">
        <div className="flex flex-col gap-4">
          {props.mainTitle && (
            <span className="text-[10px] font-black tracking-[0.2em] text-purple-300/70 uppercase">
              {props.mainTitle}
            </span>
          )}
          <p className="text-sm leading-relaxed text-slate-200 italic">"{main}"</p>
          {risks.length > 0 && (
            <>
              <span className="text-[10px] font-black tracking-[0.2em] text-rose-300/80 uppercase">
                {props.risksTitle}
              </span>
              <ul className="list-disc pl-5 text-sm text-slate-300">
                {risks.map((risk, index) => (
                  <li key={index}>{risk}</li>
                ))}
              </ul>
            </>
          )}
        </div>
        <div className="flex flex-col gap-3">
          <span className="text-[10px] font-black tracking-[0.2em] text-emerald-300/80 uppercase">
            {props.suggestionsTitle}
          </span>
          {suggestions.map((suggestion, index) => (
            <p
              key={index}
              data-testid="analysis-suggestion"
              className="rounded-xl border border-emerald-500/20 bg-emerald-500/10 p-3 text-sm text-emerald-100"
            >
              {suggestion}
            </p>
          ))}
        </div>
      </div>
    </m.section>
  );
}
