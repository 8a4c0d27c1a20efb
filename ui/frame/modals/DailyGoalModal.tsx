import { Target } from 'lucide-react';
import { useEffect, useId, useState, type FormEvent } from 'react';
import { cn } from '../../shared/cn';
import { parseDailyGoal } from './dailyGoal';
import { CancelButton, confirmButtonClass, DialogFooter, DialogHeading } from '../../shared/dialog/DialogParts';
import { DialogShell } from '../../shared/dialog/DialogShell';

const PRESETS = [250, 500, 1000, 2000];

export interface DailyGoalModalProps {
  isOpen: boolean;
  onClose: () => void;
  currentGoal: number;
  onSave: (goal: number) => void;
}

/** Sets the words-per-day goal; anything but a positive whole number keeps the dialog open. */
export function DailyGoalModal({ isOpen, onClose, currentGoal, onSave }: DailyGoalModalProps) {
  const [text, setText] = useState(String(currentGoal));
  const formId = useId();

  useEffect(() => {
    if (isOpen) setText(String(currentGoal));
  }, [isOpen, currentGoal]);

  const save = (event: FormEvent) => {
    event.preventDefault();
    const goal = parseDailyGoal(text);
    if (goal === null) return;
    onSave(goal);
    onClose();
  };

  return (
    <DialogShell
      isOpen={isOpen}
      onClose={onClose}
      label="Meta Diaria"
      header={
        <DialogHeading icon={Target} tile="bg-brand/15 text-brand" title="Meta Diaria" subtitle="Desafía tu pluma" />
      }
      footer={
        <DialogFooter>
          <CancelButton onClick={onClose}>Cancelar</CancelButton>
          <button type="submit" form={formId} data-default className={confirmButtonClass()}>
            Establecer Meta
          </button>
        </DialogFooter>
      }
    >
      <form id={formId} onSubmit={save} className="px-8 pb-8">
        <p className="mt-1 mb-6 text-sm leading-relaxed text-text-primary/70">
          {'¿Cuántas palabras planeas conquistar hoy? '}
          <br />
          Mantén viva tu racha y alcanza la gloria literaria.
        </p>
        <input
          autoFocus
          inputMode="numeric"
          aria-label="Palabras por día"
          value={text}
          onChange={(event) => setText(event.target.value)}
          className="w-full rounded-2xl border border-glass-border bg-surface-low/50 px-6 py-4 text-center font-display text-4xl font-bold text-white outline-none focus:border-brand"
        />
        <div className="mt-4 grid grid-cols-4 gap-2">
          {PRESETS.map((preset) => (
            <button
              key={preset}
              type="button"
              onClick={() => setText(String(preset))}
              className={cn(
                'rounded-xl border px-2 py-2 text-xs font-semibold transition-colors',
                text === String(preset)
                  ? 'border-brand bg-brand/15 text-brand'
                  : 'border-glass-border text-text-primary/60 hover:bg-white/5 hover:text-white',
              )}
            >
              {`${preset} palabras`}
            </button>
          ))}
        </div>
      </form>
    </DialogShell>
  );
}
