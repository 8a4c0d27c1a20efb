// The assistant runs of the open chapter: the auto-summary, the ten tools and
// applying a correction. Every request sends the editor's text as it is at that
// moment. A reply is used only while its chapter is still the open one in the
// same session; one that arrives later is dropped, so it never reaches another
// chapter. A correction is applied only when it is whole and the chapter's text
// has not changed since it was asked for, so no typed word is lost.

import { useEffect, useRef, useState } from 'react';
import { AI_PROMPTS, requestAnalysis, type AssistantReply } from '../../../assistant';
import { logFailure, logProgress } from '../../../data/failure';
import { stripReplyFence } from './fences';
import { hasEnoughText, plainText, SUMMARY_MIN_CHARS, TOOL_MIN_CHARS } from './plainText';
import { sanitizeChapterHtml } from './sanitize';
import { AI_TOOLS, toolPrompt, type AiToolId, type ToolContext } from './tools';

export type NoticeKind = 'success' | 'error';

export const CUT_SHORT_NOTE =
  'Respuesta incompleta: el proveedor la cortó al llegar a su límite de longitud. Lo que falta no se muestra.';
export const CHANGED_SINCE_REQUEST =
  'El capítulo cambió desde que se pidió la corrección. Vuelve a pedirla para no perder lo escrito desde entonces.';

export interface AssistantResult {
  toolId: AiToolId;
  label: string;
  /** The reply without its fence: plain text, or the correction's HTML as received. */
  text: string;
  /** The correction, sanitised; null for the other tools. */
  html: string | null;
  cutShort: boolean;
  /** The chapter's HTML the request was made with. */
  sentHtml: string;
}

export interface ChapterAssistantOptions {
  chapterId: number | null;
  /** The editor's HTML as it is now. */
  editorHtml: () => string;
  /** Whether the chapter is still the page's open chapter. */
  isOpenChapter: (chapterId: number) => boolean;
  toolContext: () => ToolContext;
  updateChapterMetadata: (field: 'summary' | 'content', value: string) => void;
  replaceEditorContent: (html: string) => void;
  notice: (message: string, type: NoticeKind) => void;
  /** The provider call; the page's writing assistant unless a test gives another. */
  request?: (text: string, prompt: string) => Promise<AssistantReply>;
}

interface RunState {
  chapterId: number | null;
  summaryBusy: boolean;
  runningLabel: string | null;
  result: AssistantResult | null;
}

const idle = (chapterId: number | null): RunState => ({
  chapterId,
  summaryBusy: false,
  runningLabel: null,
  result: null,
});

/** The error's own message, or the fallback when it has none. */
function messageOf(error: unknown, fallback: string): string {
  if (error instanceof Error && error.message) return error.message;
  if (typeof error === 'string' && error) return error;
  return fallback;
}

/** Whether a correction can replace the chapter: whole and with some text. */
export const isApplicable = (result: AssistantResult | null): result is AssistantResult & { html: string } =>
  !!result && result.html !== null && !result.cutShort && plainText(result.html) !== '';

export function useChapterAssistant(options: ChapterAssistantOptions) {
  const latest = useRef(options);
  latest.current = options;
  const [state, setState] = useState<RunState>(() => idle(options.chapterId));
  // Changes when the chapter changes or the session ends: replies of an older generation are dropped.
  const generation = useRef(0);
  const { chapterId } = options;

  useEffect(
    () => () => {
      generation.current += 1;
    },
    [chapterId],
  );

  const view = state.chapterId === chapterId ? state : idle(chapterId);

  /** Starts a request for the open chapter; current() tells whether its reply may still be used. */
  function begin() {
    const mine = generation.current;
    const id = latest.current.chapterId;
    const current = () => generation.current === mine && id !== null && latest.current.isOpenChapter(id);
    const update = (change: (was: RunState) => Partial<RunState>) => {
      if (current()) setState((was) => ({ ...(was.chapterId === id ? was : idle(id)), ...change(was) }));
    };
    const dropped = () => {
      if (current()) return false;
      logProgress('[AI] Reply dropped: its chapter is no longer open', id);
      return true;
    };
    return { current, update, dropped };
  }

  const request = (text: string, prompt: string) => (latest.current.request ?? requestAnalysis)(text, prompt);

  async function summarize(): Promise<void> {
    const { editorHtml, notice } = latest.current;
    const html = editorHtml();
    if (!hasEnoughText(html, SUMMARY_MIN_CHARS)) {
      notice('Escribe un poco más para poder resumir el capítulo.', 'error');
      return;
    }
    const run = begin();
    run.update(() => ({ summaryBusy: true }));
    try {
      const reply = await request(html, AI_PROMPTS.CHAPTER_SUMMARY);
      if (run.dropped()) return;
      const summary = reply.text.trim();
      if (summary === '') throw new Error('La IA no devolvió ningún resumen.');
      latest.current.updateChapterMetadata('summary', summary);
      latest.current.notice(
        reply.cutShort ? `Resumen generado. ${CUT_SHORT_NOTE}` : 'Resumen generado correctamente',
        'success',
      );
    } catch (error) {
      logFailure('Auto-Summary Error:', error);
      if (run.current()) latest.current.notice(messageOf(error, 'Error al generar el resumen'), 'error');
    } finally {
      run.update(() => ({ summaryBusy: false }));
    }
  }

  async function runTool(toolId: AiToolId): Promise<void> {
    const { editorHtml, notice, toolContext } = latest.current;
    const html = editorHtml();
    if (!hasEnoughText(html, TOOL_MIN_CHARS)) {
      notice('Escribe un poco más antes de analizar el estilo.', 'error');
      return;
    }
    const tool = AI_TOOLS.find((candidate) => candidate.id === toolId);
    if (!tool) return;
    const run = begin();
    run.update(() => ({ runningLabel: tool.label, result: null }));
    try {
      const reply = await request(html, toolPrompt(toolId, toolContext()));
      if (run.dropped()) return;
      const text = stripReplyFence(reply.text.trim());
      const corrected = toolId === 'spellcheck' ? sanitizeChapterHtml(text) : null;
      run.update(() => ({
        result: { toolId, label: tool.label, text, html: corrected, cutShort: reply.cutShort, sentHtml: html },
      }));
    } catch (error) {
      logFailure('AI Analysis Error:', error);
      if (run.current()) latest.current.notice(messageOf(error, 'Error en el análisis'), 'error');
    } finally {
      run.update(() => ({ runningLabel: null }));
    }
  }

  function clearResult(): void {
    setState((was) => ({ ...was, result: null }));
  }

  function applyCorrection(): void {
    const result = view.result;
    const { editorHtml, isOpenChapter, notice, updateChapterMetadata, replaceEditorContent } = latest.current;
    if (!isApplicable(result) || chapterId === null || !isOpenChapter(chapterId)) return;
    if (editorHtml() !== result.sentHtml) {
      notice(CHANGED_SINCE_REQUEST, 'error');
      return;
    }
    updateChapterMetadata('content', result.html);
    replaceEditorContent(result.html);
    notice('Corrección aplicada al texto', 'success');
    clearResult();
  }

  return {
    summaryBusy: view.summaryBusy,
    runningLabel: view.runningLabel,
    result: view.result,
    summarize,
    runTool,
    clearResult,
    applyCorrection,
  };
}

export type ChapterAssistant = ReturnType<typeof useChapterAssistant>;
