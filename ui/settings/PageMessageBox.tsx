import { CircleCheck, TriangleAlert, X } from 'lucide-react';
import { cn } from '../shared/cn';
import type { PageNotice } from '../shared/usePageNotice';

/** The settings page's message, in the bar at the window's bottom beside the save button. */
export function PageMessageBox({ message, onClose }: { message: PageNotice | null; onClose: () => void }) {
  if (!message) return null;
  const success = message.type === 'success';
  const Icon = success ? CircleCheck : TriangleAlert;
  return (
    <div
      role={success ? 'status' : 'alert'}
      className={cn(
        'mr-auto flex max-w-full min-w-0 items-center gap-3 rounded-2xl px-5 py-3 text-white shadow-2xl',
        success ? 'bg-emerald-600' : 'bg-red-600',
      )}
    >
      <Icon size={20} className="shrink-0" />
      <p className="text-sm font-medium">{message.message}</p>
      <button
        type="button"
        aria-label="Cerrar mensaje"
        onClick={onClose}
        className="rounded-lg p-1 opacity-70 hover:opacity-100"
      >
        <X size={16} />
      </button>
    </div>
  );
}
