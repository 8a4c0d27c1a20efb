import { useRef, useState, type ReactNode } from 'react';
import { FailureBoundary, FailureNotice, NoticeButton } from '../shared/FailureBoundary';

interface SheetBoundaryProps {
  /** The sheet's own name, which the notice's layer keeps. */
  label: string;
  /** The sheet's unsaved record as text, read when the notice is shown. */
  draftText: () => string;
  /** The sheet's own save, with the draft as it stands. */
  onSave: () => void;
  onClose: () => void;
  /** Puts the sheet back on its first tab, so that retrying or opening it again starts where it was drawn. */
  onFailure: () => void;
  children: ReactNode;
}

/**
 * A sheet that fails while it is drawn shows what happened in its place. The
 * draft lives above this boundary, so nothing typed is lost: it can be saved
 * as it stands, or copied.
 */
export function SheetBoundary({ label, draftText, onSave, onClose, onFailure, children }: SheetBoundaryProps) {
  return (
    <FailureBoundary
      failureText="Sheet render failed:"
      onFailure={onFailure}
      fallback={(retry, error) => (
        <SheetFailure
          label={label}
          text={draftText()}
          error={error}
          onSave={onSave}
          onClose={onClose}
          onRetry={retry}
        />
      )}
    >
      {children}
    </FailureBoundary>
  );
}

interface SheetFailureProps {
  label: string;
  text: string;
  error: unknown;
  onSave: () => void;
  onClose: () => void;
  onRetry: () => void;
}

function SheetFailure({ label, text, error, onSave, onClose, onRetry }: SheetFailureProps) {
  const [copied, setCopied] = useState(false);
  const area = useRef<HTMLTextAreaElement>(null);
  const copy = async () => {
    try {
      await navigator.clipboard.writeText(text);
      setCopied(true);
    } catch {
      // Without the clipboard the text is selected, ready for Ctrl+C.
      area.current?.focus();
      area.current?.select();
    }
  };
  return (
    <div
      role="dialog"
      aria-modal="true"
      aria-label={label}
      className="fixed inset-0 z-[99999] flex flex-col items-center gap-4 overflow-y-auto bg-[#0b0c0f] p-6 text-slate-200 md:p-12"
    >
      <FailureNotice
        title="No se pudo mostrar esta ficha"
        message="Algo en esta ficha tiene una forma que no se pudo mostrar. Tus cambios sin guardar siguen aquí: guárdalos o cópialos antes de cerrar."
        error={error}
      >
        <NoticeButton primary onClick={onSave}>
          Guardar cambios
        </NoticeButton>
        <NoticeButton onClick={() => void copy()}>{copied ? 'Copiado' : 'Copiar'}</NoticeButton>
        <NoticeButton onClick={onRetry}>Reintentar</NoticeButton>
        <NoticeButton onClick={onClose}>Cerrar</NoticeButton>
      </FailureNotice>
      <textarea
        ref={area}
        readOnly
        aria-label="Cambios sin guardar"
        value={text}
        className="min-h-64 w-full max-w-2xl flex-1 rounded-2xl border border-[#2b303b] bg-[#14161a] p-4 font-mono text-xs text-slate-300"
      />
    </div>
  );
}
