import { Database, Download, LoaderCircle, Upload } from 'lucide-react';
import { useRef, type ChangeEvent } from 'react';
import { useModals } from '../frame';
import { SettingsCard } from './SettingsCard';

interface BackupCardsProps {
  busy: boolean;
  restoring: boolean;
  onBackup: () => void;
  onRestore: (file: File) => void;
}

const BUTTON =
  'flex w-full items-center justify-center gap-2 rounded-xl px-6 py-3 font-bold transition-all disabled:cursor-not-allowed disabled:opacity-50';

/** The two cards of the system tab: a backup of the whole library, and its restore. */
export function BackupCards({ busy, restoring, onBackup, onRestore }: BackupCardsProps) {
  const { openConfirmation } = useModals();
  const picker = useRef<HTMLInputElement>(null);

  const askToRestore = () =>
    openConfirmation({
      type: 'danger',
      title: 'Restaurar Copia de Seguridad',
      message:
        'ADVERTENCIA: Esta acción REEMPLAZARÁ todos los datos actuales con los del archivo de respaldo. Todas las novelas, personajes y ajustes actuales se perderán permanentemente. ¿Estás seguro de continuar?',
      confirmText: 'Sí, buscar archivo y restaurar',
      onConfirm: () => picker.current?.click(),
    });

  const picked = (event: ChangeEvent<HTMLInputElement>) => {
    const file = event.target.files?.[0];
    // Cleared so that the same file can be chosen again.
    event.target.value = '';
    if (file) onRestore(file);
  };

  return (
    <div className="grid gap-6 lg:grid-cols-2">
      <SettingsCard title="Crear Respaldo" icon={Download}>
        <button
          type="button"
          onClick={onBackup}
          disabled={busy}
          className={`${BUTTON} bg-brand text-white shadow-lg shadow-brand/25 hover:brightness-110`}
        >
          {busy ? (
            <LoaderCircle size={18} className="shrink-0 animate-spin" />
          ) : (
            <Database size={18} className="shrink-0" />
          )}
          {busy ? 'Generando...' : 'Descargar Backup Completo'}
        </button>
      </SettingsCard>
      <SettingsCard title="Restaurar Datos" icon={Upload}>
        <p className="mb-6 text-sm text-text-primary/70">
          Importa un archivo de respaldo.{' '}
          <strong className="text-red-400">Esta acción borrará los datos actuales.</strong>
        </p>
        <button
          type="button"
          onClick={askToRestore}
          disabled={restoring}
          className={`${BUTTON} border border-red-500/40 bg-red-500/10 text-red-300 hover:bg-red-500/20`}
        >
          {restoring ? (
            <LoaderCircle size={18} className="shrink-0 animate-spin" />
          ) : (
            <Upload size={18} className="shrink-0" />
          )}
          {restoring ? 'Restaurando...' : 'Importar Backup'}
        </button>
        <input ref={picker} type="file" accept=".zip" className="hidden" onChange={picked} aria-hidden tabIndex={-1} />
      </SettingsCard>
    </div>
  );
}
