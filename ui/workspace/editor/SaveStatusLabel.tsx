import { CloudOff, LoaderCircle, Save, type LucideIcon } from 'lucide-react';
import { cn } from '../../shared/cn';
import type { SaveState } from '../session/autosave';

const LOOK: Record<SaveState, { text: string; icon: LucideIcon; tone: string }> = {
  saved: { text: 'Guardado', icon: Save, tone: 'text-text-primary/40' },
  pending: { text: 'Sin guardar', icon: Save, tone: 'text-amber-400/80' },
  saving: { text: 'Guardando…', icon: LoaderCircle, tone: 'text-text-primary/60' },
  failed: { text: 'Error al guardar', icon: CloudOff, tone: 'text-red-400' },
};

/** Whether the chapter's latest text is stored: saved, waiting for the pause in typing, being stored, or failed. */
export function SaveStatusLabel({ state }: { state: SaveState }) {
  const { text, icon: Icon, tone } = LOOK[state];
  return (
    <div
      role="status"
      data-save-state={state}
      className={cn('flex shrink-0 items-center gap-1.5 text-[10px] font-bold tracking-widest uppercase', tone)}
      title={state === 'failed' ? 'Se volverá a intentar con el próximo cambio' : undefined}
    >
      <Icon size={12} className={state === 'saving' ? 'animate-spin' : undefined} />
      {text}
    </div>
  );
}
