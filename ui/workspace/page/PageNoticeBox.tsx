import { CircleAlert, CircleCheck, Settings, X } from 'lucide-react';
import { Link } from 'react-router';
import { needsAssistantSettings } from '../../assistant';
import { ASSISTANT_SETTINGS_ADDRESS } from '../../shared/addresses';
import { cn } from '../../shared/cn';
import type { PageNotice } from '../../shared/usePageNotice';

/**
 * The workspace's notice at the bottom right: emerald "Éxito" for success, red "Error" otherwise.
 * A failure of the writing assistant that only its settings can mend leads there.
 */
export function PageNoticeBox({ notice, onClose }: { notice: PageNotice | null; onClose: () => void }) {
  if (!notice) return null;
  const success = notice.type === 'success';
  const Icon = success ? CircleCheck : CircleAlert;
  return (
    <div
      role="status"
      className={cn(
        'fixed right-8 bottom-8 z-[120] flex max-w-sm items-start gap-3 rounded-2xl border p-4 shadow-2xl backdrop-blur-xl',
        success
          ? 'border-emerald-500/40 bg-emerald-950/80 text-emerald-300'
          : 'border-red-500/40 bg-red-950/80 text-red-300',
      )}
    >
      <Icon size={20} className="mt-0.5 shrink-0" />
      <div className="min-w-0 flex-1">
        <p className="text-sm font-bold">{success ? 'Éxito' : 'Error'}</p>
        <p className="text-sm text-text-primary/80">{notice.message}</p>
        {!success && needsAssistantSettings(notice.message) && (
          <Link
            to={ASSISTANT_SETTINGS_ADDRESS}
            className="mt-2 inline-flex items-center gap-1.5 text-xs font-bold text-white underline underline-offset-2 hover:text-brand"
          >
            <Settings size={14} /> Abrir ajustes del asistente
          </Link>
        )}
      </div>
      <button
        type="button"
        aria-label="Cerrar aviso"
        onClick={onClose}
        className="rounded-lg p-1 opacity-60 hover:opacity-100"
      >
        <X size={16} />
      </button>
    </div>
  );
}
