import type { LucideIcon } from 'lucide-react';
import { AnimatePresence, m } from 'motion/react';
import { useEffect, useId, useRef, useState } from 'react';
import { createPortal } from 'react-dom';
import { AccentButton, AccentTile, QuietButton } from './accent';

export interface QuickPromptDialogProps {
  isOpen: boolean;
  onClose: () => void;
  title: string;
  description: string;
  placeholder: string;
  /** A visible label above the field; without one the title names the field. */
  label?: string;
  /** The field's text when the dialog opens. */
  value?: string;
  icon: LucideIcon;
  /** The sheet's accent colour (#rrggbb). */
  color: string;
  /** Receives the text as typed, also when empty. */
  onConfirm: (text: string) => void;
}

/** One line of text asked for above a sheet: Enter confirms, Escape or the backdrop closes. */
export function QuickPromptDialog({
  isOpen,
  onClose,
  title,
  description,
  placeholder,
  label,
  value = '',
  icon,
  color,
  onConfirm,
}: QuickPromptDialogProps) {
  const [text, setText] = useState(value);
  const field = useRef<HTMLInputElement>(null);
  const fieldId = useId();

  useEffect(() => {
    if (!isOpen) return;
    setText(value);
    field.current?.focus();
  }, [isOpen, value]);

  const confirm = () => {
    onConfirm(text);
    onClose();
  };

  return createPortal(
    <AnimatePresence>
      {isOpen && (
        <m.div
          key="quick-prompt"
          className="fixed inset-0 z-[100000] flex items-center justify-center p-4"
          initial={{ opacity: 0 }}
          animate={{ opacity: 1 }}
          exit={{ opacity: 0 }}
        >
          <div data-testid="quick-prompt-backdrop" className="absolute inset-0 bg-black/70" onClick={onClose} />
          <div
            role="dialog"
            aria-modal="true"
            aria-label={title}
            className="relative w-full max-w-md rounded-[2rem] border border-[#2b303b] bg-[#14161a] p-8 text-slate-200 shadow-2xl"
          >
            <div className="mb-6 flex items-center gap-4">
              <AccentTile icon={icon} color={color} size={22} />
              <div className="min-w-0">
                <h3 className="text-lg font-bold text-white">{title}</h3>
                <p className="text-xs text-slate-500">{description}</p>
              </div>
            </div>
            {label && (
              <label
                htmlFor={fieldId}
                className="mb-2 ml-1 block text-[10px] font-bold tracking-widest text-slate-400 uppercase"
              >
                {label}
              </label>
            )}
            <input
              id={fieldId}
              ref={field}
              value={text}
              placeholder={placeholder}
              aria-label={label ? undefined : title}
              onChange={(event) => setText(event.target.value)}
              onKeyDown={(event) => {
                if (event.key === 'Enter') {
                  event.preventDefault();
                  confirm();
                } else if (event.key === 'Escape') {
                  event.preventDefault();
                  onClose();
                }
              }}
              style={{ borderColor: `${color}80` }}
              className="w-full rounded-2xl border bg-[#1f232b] px-5 py-3.5 text-sm text-white outline-none placeholder:text-slate-600"
            />
            <div className="mt-6 flex justify-end gap-3">
              <QuietButton onClick={onClose}>Cancelar</QuietButton>
              <AccentButton color={color} onClick={confirm}>
                Confirmar
              </AccentButton>
            </div>
          </div>
        </m.div>
      )}
    </AnimatePresence>,
    document.body,
  );
}
