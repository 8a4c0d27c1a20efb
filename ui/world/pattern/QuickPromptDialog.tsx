import type { LucideIcon } from 'lucide-react';
import { useEffect, useId, useRef, useState } from 'react';
import { DialogShell } from '../../shared/dialog/DialogShell';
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

  return (
    <DialogShell
      isOpen={isOpen}
      onClose={onClose}
      label={title}
      backdrop="bg-black/70"
      prompt
      cardClassName="border-[#2b303b] bg-[#14161a] text-slate-200"
      header={
        <div className="flex items-center gap-4 px-8 pt-8 pr-16 pb-6">
          <AccentTile icon={icon} color={color} size={22} />
          <div className="min-w-0">
            <h3 className="text-lg font-bold text-white">{title}</h3>
            <p className="text-xs text-slate-500">{description}</p>
          </div>
        </div>
      }
      footer={
        <div className="flex justify-end gap-3 px-8 pt-6 pb-8">
          <QuietButton onClick={onClose}>Cancelar</QuietButton>
          <AccentButton color={color} onClick={confirm}>
            Confirmar
          </AccentButton>
        </div>
      }
      bodyClassName="px-8"
    >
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
          }
        }}
        style={{ borderColor: `${color}80` }}
        className="w-full rounded-2xl border bg-[#1f232b] px-5 py-3.5 text-sm text-white outline-none placeholder:text-slate-600"
      />
    </DialogShell>
  );
}
