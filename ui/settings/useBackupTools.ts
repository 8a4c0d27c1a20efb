// The system tab's backup and restore of the whole library, with the page's
// messages and the reload after a restore.

import { useCallback, useState } from 'react';
import { backupDatabase, downloadFailureMessage, restoreDatabase } from '../export';
import { logFailure } from '../data/failure';
import type { NoticeType } from '../shared/usePageNotice';

export const RELOAD_AFTER_RESTORE_MS = 2000;

interface BackupToolsOptions {
  /** The page's busy flag, shared with the save. */
  setBusy: (busy: boolean) => void;
  showMessage: (message: string, type: NoticeType) => void;
  reloadPage: () => void;
}

export function useBackupTools({ setBusy, showMessage, reloadPage }: BackupToolsOptions) {
  const [restoring, setRestoring] = useState(false);

  const backup = useCallback(async () => {
    setBusy(true);
    try {
      if (await backupDatabase()) showMessage('Copia de seguridad guardada en Descargas', 'success');
      else showMessage('No se pudo generar el respaldo. Revisa la consola.', 'error');
    } catch (error) {
      logFailure('Backup error:', error);
      showMessage(downloadFailureMessage(error) ?? 'Error inesperado al crear respaldo', 'error');
    } finally {
      setBusy(false);
    }
  }, [setBusy, showMessage]);

  /** Replaces the library with the archive's records; on success the page reloads and restoring stays on. */
  const restore = useCallback(
    async (file: File) => {
      setRestoring(true);
      if (await restoreDatabase(file)) {
        showMessage('Backup restaurado. Recargando sistema...', 'success');
        setTimeout(reloadPage, RELOAD_AFTER_RESTORE_MS);
      } else {
        showMessage('Error al restaurar. Archivo inválido.', 'error');
        setRestoring(false);
      }
    },
    [reloadPage, showMessage],
  );

  return { restoring, backup, restore };
}
