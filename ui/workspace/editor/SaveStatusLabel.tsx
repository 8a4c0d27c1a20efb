import { CloudOff, LoaderCircle, Save, type LucideIcon } from 'lucide-react';
import { cn } from '../../shared/cn';
import type { SaveState } from '../session/autosave';

const LOOK: Record<SaveState, { text: string; icon: LucideIcon; tone: string }> = {
  saved: { text: 'Guardado', icon: Save, tone: 'text-text-primary/40' },
  pending: { text: 'Sin guardar', icon: Save, tone: 'text-amber-400/80' },
  saving: { text: 'Guardando…', icon: LoaderCircle, tone: 'text-text-primary/60' },
  failed: { text: 'Error al guardar', icon: CloudOff, tone: 'text-red-400' },
};

const LINE = 'flex items-center gap-1.5 whitespace-nowrap';

/**
 * Whether the chapter's latest text is stored: saved, waiting for the pause in typing, being
 * stored, or failed. The label is as wide as its widest text whatever it shows, so that the
 * toolbar beside it (and the chapter's text below) never moves as the state changes.
 */
export function SaveStatusLabel({ state }: { state: SaveState }) {
  const { text, icon: Icon, tone } = LOOK[state];
  return (
    <div className="grid shrink-0 text-[10px] font-bold tracking-widest uppercase">
      <div aria-hidden className="invisible col-start-1 row-start-1 h-0 overflow-hidden">
        {Object.values(LOOK).map((look) => (
          <div key={look.text} className={LINE}>
            <span className="size-3" />
            {look.text}
          </div>
        ))}
      </div>
      <div
        role="status"
        data-save-state={state}
        className={cn('col-start-1 row-start-1', LINE, tone)}
        title={state === 'failed' ? 'Se volverá a intentar con el próximo cambio' : undefined}
      >
        <Icon size={12} className={cn('shrink-0', state === 'saving' && 'animate-spin')} />
        {text}
      </div>
    </div>
  );
}
