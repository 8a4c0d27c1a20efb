import { ArrowRight, Sparkles } from 'lucide-react';
import { DialogShell } from '../shared/dialog/DialogShell';
import type { WritingSuggestion } from './suggestion';

/** The suggestion of this load: its icon, title and text, and "Ver detalles". */
export function SuggestionCard({ suggestion, onDetails }: { suggestion: WritingSuggestion; onDetails: () => void }) {
  const Icon = suggestion.icon;
  return (
    <section
      data-testid="suggestion"
      className="glass relative flex flex-col gap-4 overflow-hidden rounded-3xl border-brand/20 p-6 sm:flex-row sm:items-center"
    >
      <span className="flex size-14 shrink-0 items-center justify-center rounded-2xl bg-brand/15 text-brand">
        <Icon size={28} />
      </span>
      <div className="min-w-0 flex-1">
        <p className="flex items-center gap-2 text-xs font-bold tracking-wider text-brand uppercase">
          <Sparkles size={14} />
          {suggestion.title}
        </p>
        <p className="mt-1 text-text-primary/80 italic">"{suggestion.text}"</p>
      </div>
      <button
        type="button"
        onClick={onDetails}
        className="shrink-0 rounded-xl border border-brand/40 px-4 py-2 text-sm font-semibold text-brand transition-colors hover:bg-brand/10"
      >
        Ver detalles
      </button>
    </section>
  );
}

interface SuggestionDialogProps {
  suggestion: WritingSuggestion;
  isOpen: boolean;
  onClose: () => void;
  onAction: () => void;
}

export function SuggestionDialog({ suggestion, isOpen, onClose, onAction }: SuggestionDialogProps) {
  const Icon = suggestion.icon;
  return (
    <DialogShell
      isOpen={isOpen}
      onClose={onClose}
      label={suggestion.title}
      header={
        <div className="flex flex-col gap-4 px-8 pt-8 pb-4">
          <span className="flex size-14 items-center justify-center rounded-2xl bg-brand/15 text-brand">
            <Icon size={28} />
          </span>
          <div>
            <h2 className="font-display text-2xl font-bold text-white">{suggestion.title}</h2>
            <p className="text-xs tracking-wider text-brand uppercase">Sugerencia de Quillmere</p>
          </div>
        </div>
      }
      footer={
        <div className="flex justify-end gap-3 px-8 pt-2 pb-8">
          <button
            type="button"
            onClick={onClose}
            className="rounded-xl px-4 py-2 text-sm font-semibold text-text-primary/60 hover:bg-white/5 hover:text-white"
          >
            Ignorar
          </button>
          <button
            type="button"
            onClick={onAction}
            data-default
            className="flex items-center gap-2 rounded-xl bg-brand px-5 py-2 text-sm font-bold text-white hover:brightness-110"
          >
            {suggestion.action}
            <ArrowRight size={16} />
          </button>
        </div>
      }
      bodyClassName="flex flex-col gap-4 px-8"
    >
      <p className="text-text-primary/90 italic">"{suggestion.text}"</p>
      <p className="text-sm text-text-primary/60">{suggestion.details}</p>
    </DialogShell>
  );
}
