import { Check, Pen } from 'lucide-react';
import { useEffect, useRef, useState } from 'react';
import { cn } from '../../shared/cn';
import { CancelButton, confirmButtonClass, DialogFooter, DialogHeading } from '../../shared/dialog/DialogParts';
import { DialogShell } from '../../shared/dialog/DialogShell';
import type { PromptOptions } from './types';

export const CONNECTION_COLORS = [
  '#ec4899',
  '#3b82f6',
  '#10b981',
  '#f59e0b',
  '#8b5cf6',
  '#ef4444',
  '#06b6d4',
  '#ffffff',
];

export interface PromptModalProps extends PromptOptions {
  isOpen: boolean;
  onClose: () => void;
}

/** Asks for one line of text (and optionally a connection colour). */
export function PromptModal({
  isOpen,
  onClose,
  title,
  description,
  placeholder = '',
  defaultValue = '',
  confirmText = 'Confirmar',
  cancelText = 'Cancelar',
  icon: Icon = Pen,
  showColorOptions = false,
  onConfirm,
  onConfirmWithColor,
}: PromptModalProps) {
  const [value, setValue] = useState(defaultValue);
  // Kept between openings: the last colour chosen stays preselected for this page load.
  const [color, setColor] = useState(CONNECTION_COLORS[0] as string);
  const field = useRef<HTMLInputElement>(null);

  useEffect(() => {
    if (!isOpen) return;
    setValue(defaultValue);
    const timer = setTimeout(() => field.current?.focus(), 100);
    return () => clearTimeout(timer);
  }, [isOpen, defaultValue]);

  const confirm = () => {
    if (onConfirmWithColor) onConfirmWithColor(value, color);
    else onConfirm?.(value);
    onClose();
  };

  return (
    <DialogShell
      isOpen={isOpen}
      onClose={onClose}
      label={title}
      prompt
      header={
        <>
          <Icon aria-hidden size={140} className="pointer-events-none absolute -top-6 -right-6 text-white/[0.03]" />
          <DialogHeading icon={Icon} tile="bg-brand/15 text-brand" title={title} description={description} />
        </>
      }
      footer={
        <DialogFooter>
          <CancelButton onClick={onClose}>{cancelText}</CancelButton>
          <button type="button" onClick={confirm} data-default className={confirmButtonClass()}>
            <Check size={16} />
            {confirmText}
          </button>
        </DialogFooter>
      }
      bodyClassName="relative px-8 pt-1 pb-8"
    >
      <input
        ref={field}
        value={value}
        placeholder={placeholder}
        aria-label={title}
        onChange={(event) => setValue(event.target.value)}
        className="w-full rounded-2xl border border-glass-border bg-surface-low/50 px-5 py-3.5 text-sm text-white outline-none placeholder:text-text-primary/30 focus:border-brand"
      />
      {showColorOptions && (
        <div className="mt-5">
          <p className="mb-3 text-xs font-semibold tracking-wider text-text-primary/50 uppercase">
            Color de la conexión
          </p>
          <div className="flex flex-wrap gap-2">
            {CONNECTION_COLORS.map((swatch) => (
              <button
                key={swatch}
                type="button"
                aria-label={swatch}
                aria-pressed={swatch === color}
                onClick={() => setColor(swatch)}
                style={{ backgroundColor: swatch }}
                className={cn(
                  'size-7 rounded-full transition-transform hover:scale-110',
                  swatch === color && 'ring-2 ring-white ring-offset-2 ring-offset-background',
                )}
              />
            ))}
          </div>
        </div>
      )}
    </DialogShell>
  );
}
