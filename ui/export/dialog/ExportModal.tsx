import { Clock, Download } from 'lucide-react';
import { useCallback, useEffect, useRef, useState, type ReactNode } from 'react';
import { useModals } from '../../frame';
import { DialogShell } from '../../shared/dialog/DialogShell';
import { storedChapters } from '../common/storedChapters';
import type { ExportFormat, ExportOptions, ExportPageSize } from '../types';
import { EXPORTERS } from './exporters';
import { FormatTiles } from './FormatTiles';
import { OptionRow } from './OptionRow';
import { PageSizePicker } from './PageSizePicker';
import { runExport, type NovelRow } from './runExport';

export interface ExportModalProps {
  isOpen: boolean;
  onClose: () => void;
  novel: NovelRow | null | undefined;
}

const PRINTED: readonly ExportFormat[] = ['pdf', 'docx'];
const WITH_OPTIONS: readonly ExportFormat[] = ['pdf', 'docx', 'epub'];

function Section({ title, children }: { title: string; children: ReactNode }) {
  return (
    <section className="space-y-2">
      <h3 className="text-xs font-bold tracking-wider text-text-primary/40 uppercase">{title}</h3>
      {children}
    </section>
  );
}

/** An export under way: what it runs for and how to cancel it. */
interface Running {
  novelId: number;
  controller: AbortController;
}

/**
 * The "Exportar Obra" dialog. Its choices start as PDF, letter and every option
 * on, and keep their values while the page that holds the dialog stays.
 * Closing it cancels the export under way; the busy button belongs to that
 * export alone.
 */
export function ExportModal({ isOpen, onClose, novel }: ExportModalProps) {
  const { showToast } = useModals();
  const [format, setFormat] = useState<ExportFormat>('pdf');
  const [pageSize, setPageSize] = useState<ExportPageSize>('letter');
  const [options, setOptions] = useState<ExportOptions>({ includeCover: true, pageBreak: true, pageNumbers: true });
  const [running, setRunning] = useState<Running | null>(null);
  const runningRef = useRef<Running | null>(null);

  const cancel = useCallback(() => {
    runningRef.current?.controller.abort(new DOMException('the export dialog was closed', 'AbortError'));
    runningRef.current = null;
    setRunning(null);
  }, []);
  // A dialog that goes away, or turns to another novel, takes its export with it.
  const novelId = novel?.id;
  useEffect(() => {
    if (!isOpen) cancel();
  }, [isOpen, cancel]);
  useEffect(() => cancel, [novelId, cancel]);

  if (!novel) return null;

  const busy = running !== null && running.novelId === novel.id;
  const hasCover = Boolean(novel.image);
  const toggle = (key: keyof ExportOptions) => setOptions((current) => ({ ...current, [key]: !current[key] }));

  const close = () => {
    cancel();
    onClose();
  };

  const start = async () => {
    if (runningRef.current) return;
    const run: Running = { novelId: novel.id, controller: new AbortController() };
    runningRef.current = run;
    setRunning(run);
    await runExport(
      novel,
      { format, pageSize, options },
      {
        loadChapters: storedChapters,
        exporter: (chosen) => EXPORTERS[chosen],
        toast: showToast,
        close: onClose,
      },
      run.controller.signal,
    );
    if (runningRef.current !== run) return;
    runningRef.current = null;
    setRunning(null);
  };

  return (
    <DialogShell
      isOpen={isOpen}
      onClose={close}
      label="Exportar Obra"
      backdrop="bg-black/80"
      cardClassName="max-w-[32rem] rounded-[2.5rem] border-[#2b303b] bg-[#14161a]"
      header={
        <header className="px-8 pt-8 pr-16 pb-5">
          <h2 className="font-display text-2xl font-bold text-white">Exportar Obra</h2>
          <p className="mt-1 text-sm text-text-primary/50">Convierte tu historia en un archivo profesional.</p>
        </header>
      }
      footer={
        <div className="px-8 pt-5 pb-8">
          <button
            type="button"
            onClick={() => void start()}
            disabled={busy}
            data-default
            className="flex w-full items-center justify-center gap-2 rounded-2xl bg-brand px-6 py-3.5 text-sm font-bold text-white shadow-lg shadow-brand/20 transition-all hover:brightness-110 disabled:cursor-wait disabled:opacity-60"
          >
            {busy ? <Clock size={18} className="animate-spin" /> : <Download size={18} />}
            {busy ? 'Generando archivo...' : 'Comenzar Exportación'}
          </button>
        </div>
      }
      bodyClassName="space-y-4 px-8 pb-1"
    >
      <FormatTiles value={format} onChange={setFormat} />

      {WITH_OPTIONS.includes(format) && (
        <Section title="Opciones de Compilación">
          <OptionRow
            label="Incluir Portada del Proyecto"
            on={options.includeCover && hasCover}
            onToggle={() => toggle('includeCover')}
            disabledHint={hasCover ? undefined : 'No se ha definido una portada en la configuración.'}
          />
          {PRINTED.includes(format) && (
            <>
              <OptionRow
                label="Salto de página por capítulo"
                on={options.pageBreak}
                onToggle={() => toggle('pageBreak')}
              />
              <OptionRow
                label="Incluir numeración de páginas"
                on={options.pageNumbers}
                onToggle={() => toggle('pageNumbers')}
              />
            </>
          )}
        </Section>
      )}

      {PRINTED.includes(format) && (
        <Section title="Dimensiones de Impresión">
          <PageSizePicker value={pageSize} onChange={setPageSize} />
        </Section>
      )}
    </DialogShell>
  );
}
