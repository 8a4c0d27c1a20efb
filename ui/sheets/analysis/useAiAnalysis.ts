import { useRef, useState } from 'react';
import { analyzeText, parseAnalysisReply, type AnalysisReply } from '../../assistant';
import { logFailure } from '../../data/failure';

export interface AiAnalysisOptions {
  /** The prompt's head: a catalogue entry or a fixed text. */
  promptHead: string;
  /** The line that introduces the record, such as "DATOS DEL PERSONAJE:". */
  labelLine: string;
  /** The record object sent, built when the analysis starts. */
  record: () => unknown;
  /** The whole prompt, for a sheet that words it itself instead of head, label line and record. */
  prompt?: () => string;
  successToast: string;
  errorToast: string;
  showToast: (message: string, type: 'success' | 'error') => void;
  /** What a parsed reply changes in the sheet's record. */
  onReply?: (reply: AnalysisReply) => void;
}

/** The analysis prompt: head, blank line, label line, and the record as indented JSON. */
export const analysisPrompt = (head: string, labelLine: string, record: unknown) =>
  `${head}\n\n${labelLine}\n${JSON.stringify(record, null, 2)}`;

/**
 * One analysis at a time: the reply replaces the last card only when it
 * parses; a failed call or an unreadable reply keeps the card and shows the
 * error toast; an empty reply changes nothing.
 */
export function useAiAnalysis(options: AiAnalysisOptions) {
  const [busy, setBusy] = useState(false);
  const [reply, setReply] = useState<AnalysisReply | null>(null);
  const latest = useRef(options);
  latest.current = options;

  const run = async () => {
    if (busy) return;
    const { promptHead, labelLine, record, prompt } = latest.current;
    setBusy(true);
    try {
      const text = await analyzeText('', prompt ? prompt() : analysisPrompt(promptHead, labelLine, record()));
      const parsed = parseAnalysisReply(text);
      if (!parsed) return;
      setReply(parsed);
      latest.current.onReply?.(parsed);
      latest.current.showToast(latest.current.successToast, 'success');
    } catch (error) {
      logFailure('Error analyzing the record:', error);
      latest.current.showToast(latest.current.errorToast, 'error');
    } finally {
      setBusy(false);
    }
  };

  return { busy, reply, run, dismiss: () => setReply(null) };
}

export type AiAnalysis = ReturnType<typeof useAiAnalysis>;
